/*
 * Checks the engine's base layer: text formatting and parsing, Unicode, containers, curves, random
 * numbers, time zones, settings, posts to the main thread and the object heap. Most tests are
 * tables of input and expected output or short runs of calls on one object. Those that need a
 * running engine make a TestEngine, and the ones about lifetime restart it, to see what lasts from
 * one run to the next.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <set>
#include <thread>

#include "engine/core/base/Curve.h"
#include "engine/core/base/Files.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/OrderedMap.h"
#include "engine/core/base/SmallList.h"
#include "engine/core/base/Strings.h"
#include "engine/core/runtime/Random.h"
#include "engine/core/scene/ObjectHeap.h"
#include "support/TestEngine.h"

using namespace engine;

TEST_CASE("patterns are filled as translated texts expect") {
    // Rounding works on the decimal digits that a number prints with, halves away from zero:
    // 1.005f is stored a little below 1.005 but gives 1.01, and 0.25 gives .3. A negative number
    // that rounds to nothing loses its sign, and a sign does not count towards the digits, so -7
    // gives -07. Alignment counts characters rather than bytes: "é" is two bytes but gets two
    // spaces to fill three places.
    const std::pair<std::string, const char*> cases[] = {
        {Format("{1}/{0} {{{2}}}", 1, "two", true), "two/1 {True}"},
        {Format("{0:0.00}", 1.005f), "1.01"},
        {Format("{0:0.##}|{1:0.##}|{2:#.#}", 2.5, 3, 0.25), "2.5|3|.3"},
        {Format("{0:F1}|{1:F0}|{2:F2}", 9.96, -0.4, 0.0004), "10.0|0|0.00"},
        {Format("{0:D2}:{1:00}|{2:X2}", 5, -7, 10), "05:-07|0A"},
        {Format("{0:N0}|{1:#,##0}", 1234567, 999), "1,234,567|999"},
        {Format("{0:P0}|{1:0.0%}", 0.125f, 0.5), "13%|50.0%"},
        {Format("{0}|{1}|{2}", 0.1f + 0.2f, 100.f, INT64_MIN), "0.3|100|-9223372036854775808"},
        {Format("[{0,3}][{0,-3}]", "é"), "[  é][é  ]"},
    };
    for (const auto& [actual, expected] : cases) CHECK(actual == expected);
    // With one argument given: an index past it, a brace left open, a stray closing brace, and a
    // name in place of an index.
    for (const char* broken : {"{1}", "{0", "a}", "{x}"}) CHECK_THROWS_AS(Format(broken, 1), FormatError);
}

TEST_CASE("a Korean particle written in both forms takes the one that the filled word ends with") {
    // The form depends on whether the word's last sound is a consonant: 상자 ends in a vowel and
    // takes 를, 캐논 ends in ㄴ and takes 을. Latin letters go by their Korean names, so F (에프) takes 를
    // while N (엔) takes 을. The choice can be made only once the word is filled in. Brackets that
    // hold no particle, as in "(A)", stay as they are.
    const std::pair<std::string, const char*> cases[] = {
        {Format("{0}을(를) 얻었습니다", "골드 상자"), "골드 상자를 얻었습니다"},
        {Format("{0}을(를) 얻었습니다", "펄스 캐논"), "펄스 캐논을 얻었습니다"},
        {Format("{0}이(가) 돌아왔습니다", "케스트럴"), "케스트럴이 돌아왔습니다"},
        {Format("{0}이(가) 돌아왔습니다", "스펙트라"), "스펙트라가 돌아왔습니다"},
        {Format("{0}은(는) 세 번째", "펄스 캐논"), "펄스 캐논은 세 번째"},
        {Format("{0}은(는) 세 번째", "미사일"), "미사일은 세 번째"},
        {Format("{0}은(는) 세 번째", "레이저"), "레이저는 세 번째"},
        // Spaces between the word and its particle go; the particle joins the word.
        {Format("확인하려면{0}을(를) 입력하세요.", " PKTJMF "), "확인하려면 PKTJMF를 입력하세요."},
        {Format("확인하려면{0}을(를) 입력하세요.", " KTJMN "), "확인하려면 KTJMN을 입력하세요."},
        // Figures as they are read: 7 칠, 2 이, 10 십; Roman numerals as numbers: I 일, II 이.
        {Format("스테이지 {0}을(를) 클리어", 7), "스테이지 7을 클리어"},
        {Format("스테이지 {0}을(를) 클리어", 2), "스테이지 2를 클리어"},
        {Format("스테이지 {0}을(를) 클리어", 10), "스테이지 10을 클리어"},
        {Format("{0}이(가) 작동 중", "포대 과부하 I"), "포대 과부하 I이 작동 중"},
        {Format("{0}이(가) 작동 중", "포대 과부하 II"), "포대 과부하 II가 작동 중"},
        {Format("{0}이(가) 작동 중", "Player7L"), "Player7L이 작동 중"},
        // "(으)로": ㄹ takes the vowel's form.
        {Format("{0}(으)로 이동", "기지"), "기지로 이동"},
        {Format("{0}(으)로 이동", "상점"), "상점으로 이동"},
        {Format("{0}(으)로 이동", "스테이지 1"), "스테이지 1로 이동"},
        {Format("{0}(으)로 이동", "하늘"), "하늘로 이동"},
        // After a closing mark the word inside decides; an unknown sound keeps both forms.
        {Format("\"{0}\"을(를) 받았습니다", "골드"), "\"골드\"를 받았습니다"},
        {Format("{0}을(를) 교체할까요?", "<color=#FFC53D>포대 과부하 I</color>"),
         "<color=#FFC53D>포대 과부하 I</color>을 교체할까요?"},
        {Format("{0}을(를)", "★"), "★을(를)"},
        {Format("{0}을(를)", ""), "을(를)"},
        {Format("({0})", "A"), "(A)"},
    };
    for (const auto& [actual, expected] : cases) CHECK(actual == expected);
}

TEST_CASE("numbers are parsed whole or not at all, and halves round to even") {
    // Spaces around the number and a leading plus are allowed.
    CHECK((TryParse<int>(" +12 ") == 12 && TryParse<float>("-2.5e1") == -25.f));
    // 2147483648 is one more than an int holds; parsing refuses it, where ToInt below clamps.
    for (const char* bad : {"", "1.5", "1,000", "2147483648", "+-1"}) CHECK_FALSE(TryParse<int>(bad));
    CHECK((RoundToInt(0.5) == 0 && RoundToInt(1.5) == 2 && RoundToInt(-2.5) == -2));
    // A plain cast of either value would be undefined behaviour, so ToInt has to settle both
    // itself.
    CHECK((ToInt(2147483648.0) == INT32_MAX && ToInt(NAN) == 0));
}

TEST_CASE("lengths count UTF-16 units, and malformed text is repaired") {
    // One unit each for a and 中, and a surrogate pair for the rocket: 1 + 1 + 2 = 4.
    CHECK(Utf16Length("a中🚀") == 4);
    CHECK(ToUtf8(ToUtf16("a中🚀")) == "a中🚀");
    // Half a surrogate pair stands for no character, so it becomes the replacement character.
    CHECK(ToUtf8(ToUtf16("🚀").substr(0, 1)) == "\uFFFD");
    // The first two bytes of a three-byte character give one replacement, not one for each byte.
    CHECK(ToUtf32("a\xE4\xB8") == U"a\uFFFD");
}

TEST_CASE("an ordered map is walked in insertion order, also as a copy") {
    OrderedMap<int, char> map{{9, 'a'}, {1, 'b'}, {5, 'c'}};
    // Erasing 9 gives up its place, so it comes back at the end, while writing to 1 keeps its
    // place. The order is then 1, 5, 9 with the values e, c, d.
    map.erase(9);
    map[9] = 'd';
    map[1] = 'e';
    const OrderedMap<int, char> copy = map;
    // Cleared before the walk, so a copy that shared storage with the map would show.
    map.clear();
    std::string order;
    for (const auto& [key, value] : copy) order += value;
    CHECK((order == "ecd" && copy.at(5) == 'c'));
}

TEST_CASE("a small list keeps its order across the move to the heap, and after a clear starts inside again") {
    SmallList<int, 2> list;
    // The third element is the first that does not fit inside. The second round does it all again
    // with a list that has been on the heap and was cleared.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 5; ++i) {
            list.push_back(i);
            CHECK(std::vector(list.begin(), list.end()) == [&] {
                std::vector<int> expected(i + 1);
                std::iota(expected.begin(), expected.end(), 0);
                return expected;
            }());
        }
        const SmallList<int, 2> copy = list;
        CHECK(std::ranges::equal(copy, list));
        list.clear();
        CHECK(list.empty());
        list.push_back(7);
        CHECK(list[0] == 7);
        CHECK(list.data() == &*list.begin());
        list.clear();
    }
}

TEST_CASE("curves follow tangents, weights and steps") {
    // A key reads as time, value, tangent in, tangent out, then the weights in and out. Flat
    // tangents give 3t² - 2t³, which at 0.25 is 0.1875 - 0.03125 = 0.15625.
    CHECK(Curve::Parse("0 0 0 0; 1 1 0 0").Evaluate(0.25f) == doctest::Approx(0.15625f));
    // Weights of 0.42 put the Bézier handles at times 0.42 and 0.58, so the time must first be
    // solved for the curve's parameter.
    CHECK(Curve::Parse("0 0 0 0 0 0.42; 1 1 0 0 0.42 0").Evaluate(0.25f) == doctest::Approx(0.129162f));
    // An infinite tangent out holds the key's value until the next key.
    CHECK(Curve::Parse("0 3 0 inf; 1 5").Evaluate(0.99f) == 3.f);
    // Past the last key its value stays; nothing is extrapolated.
    CHECK(Curve::Parse("0 3; 1 5").Evaluate(7.f) == 5.f);
}

TEST_CASE("whole random numbers leave out the top, and a seed repeats its run") {
    const auto draw = [](uint64_t seed) {
        // A new engine for each draw, so the numbers depend on the seed alone and not on draws
        // made earlier.
        TestEngine game(seed);
        std::vector<int> numbers(100);
        for (int& number : numbers) number = Random::Range(-1, 2);
        // An empty range gives its lower end.
        CHECK(Random::Range(4, 4) == 4);
        return numbers;
    };
    const std::vector<int> numbers = draw(7);
    // The seed is fixed, so whether 100 draws hit all three values does not vary from run to run.
    CHECK(std::set(numbers.begin(), numbers.end()) == std::set{-1, 0, 1});
    CHECK((numbers == draw(7) && numbers != draw(8)));
}

TEST_CASE("a time zone uses the offset of the given date") {
    const TimeZone berlin = TimeZone::Named("Europe/Berlin");
    constexpr int64_t kJanuary = 1767225600, kJuly = 1782864000;
    // Berlin is one hour ahead of UTC in winter and two in summer. One offset for both dates would
    // fail one half of this check.
    CHECK((berlin.ToLocal(kJanuary) == kJanuary + 3600 && berlin.ToUtc(kJuly) == kJuly - 7200));
}

TEST_CASE("settings outlast a restart and per-run variables do not") {
    static PerRun<int> counter{5};
    TestEngine game;
    counter = 6;
    Settings::Current().SetInt("music", 1);
    Settings::Current().SetFloat("volume", 1.f);
    game.Restart();
    CHECK((Settings::Current().GetInt("music") == 1 && Settings::Current().GetFloat("volume") == 1.f));
    // The value is there as a whole number; asked for as text, it gives the fallback and is not
    // converted.
    CHECK(Settings::Current().GetString("music", "none") == "none");
    CHECK(*counter == 5);

    // JSON cut off in the middle. The next run must start without the old settings rather than
    // fail, and the ending run must not write its own over this file.
    WriteFileAtomically(game->DataFolder() / "settings.json", "{\"music\": ");
    game.Restart();
    CHECK_FALSE(Settings::Current().Has("music"));
}

TEST_CASE("a worker's post runs on the main thread, and is dropped once the engine has gone") {
    TestEngine game;
    std::vector<std::thread::id> ranOn;
    // The handle is taken once, from the first run, so the second post goes to an engine that has
    // gone.
    const auto post = [&, main = MainThread::Current()] {
        // The temporary jthread joins at the end of this statement, so the post has been made by
        // the time the lambda returns.
        std::jthread([&] { main->Post([&] { ranOn.push_back(std::this_thread::get_id()); }); });
    };
    post();
    game.Step();
    game.Restart();
    post();
    game.Step();
    // One entry: the first post ran here, the second nowhere.
    CHECK(ranOn == std::vector{std::this_thread::get_id()});
}

TEST_CASE(
    "the object heap keeps every live object whole and the large ones on a cache line, whatever the mix of sizes and "
    "of frees") {
    // Sizes on and off the grain, up to and past the largest that it keeps itself.
    const size_t sizes[] = {1, 16, 17, 280, 904, 4095, 4096, 4097, 100000};
    std::vector<std::pair<unsigned char*, size_t>> live;
    for (int round = 0; round < 50; ++round) {
        for (const size_t size : sizes)
            live.emplace_back(static_cast<unsigned char*>(ObjectHeap::Allocate(size)), size);
        // Free every other one, so that the next round fills the gaps.
        for (auto i = std::ssize(live) - 1; i > 0; i -= 2) {
            // Free is given the same size as Allocate was.
            ObjectHeap::Free(live[i].first, live[i].second);
            live.erase(live.begin() + i);
        }
    }
    // Never 0, so that untouched zeroed memory cannot pass for a filled block.
    const auto tag = [](size_t i) { return static_cast<unsigned char>(i % 251 + 1); };
    // All blocks are filled before any is checked, so where two overlap, the later fill spoils the
    // earlier one.
    for (size_t i = 0; i < live.size(); ++i) std::memset(live[i].first, tag(i), live[i].second);
    size_t whole = 0;
    for (size_t i = 0; i < live.size(); ++i) {
        const auto [memory, size] = live[i];
        whole += std::all_of(memory, memory + size, [&](unsigned char byte) { return byte == tag(i); });
    }
    CHECK(whole == live.size());
#if !defined(__SANITIZE_ADDRESS__) && !__has_feature(address_sanitizer)
    // Under the address sanitizer, objects live on the general heap.
    const auto isOffLine = [](const auto& object) {
        return object.second >= 64 && object.second <= 4096 && reinterpret_cast<uintptr_t>(object.first) % 64 != 0;
    };
    CHECK(std::ranges::none_of(live, isOffLine));
#endif
    for (const auto& [memory, size] : live) ObjectHeap::Free(memory, size);
}

TEST_CASE("a block of objects made ahead is the one that the next objects go on into, once") {
#if !defined(__SANITIZE_ADDRESS__) && !__has_feature(address_sanitizer)
    ObjectHeap::ReadySpareBlock();
    const void* spare = ObjectHeap::SpareBlock();
    REQUIRE(spare);
    ObjectHeap::ReadySpareBlock();
    // Asking again while a spare is there must not make another.
    CHECK(ObjectHeap::SpareBlock() == spare);
    constexpr size_t kSize = 4096;
    std::vector<void*> made;
    // A block holds 512 of them, so the block in use is full well before this.
    for (int i = 0; i < 1100 && ObjectHeap::SpareBlock(); ++i) made.push_back(ObjectHeap::Allocate(kSize));
    CHECK_FALSE(ObjectHeap::SpareBlock());
    // The spare's own address is handed out as an object, and just once.
    CHECK(std::ranges::count(made, spare) == 1);
    for (void* memory : made) ObjectHeap::Free(memory, kSize);
#endif
}
