#include <doctest/doctest.h>

#include "engine/core/base/Strings.h"
#include "engine/text/TextLayout.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

ShapedText Shape(std::string_view text) {
    return {RichText::Parse(text), true};
}

/// The characters as they stand from left to right, with "|" between the lines.
std::string Seen(std::string_view source, const TextStyle& style, Rect box) {
    const ShapedText text = Shape(source);
    const TextLayout layout = TextLayout::Set(text, style, box);
    std::vector<std::string> lines;
    for (const TextLayout::Line& line : layout.lines) {
        std::multimap<float, char32_t> byPlace;
        for (size_t i = line.begin; i < line.end; ++i) {
            byPlace.emplace(layout.characters[i].origin.x, text.Characters()[i].code);
        }
        std::u32string seen;
        for (const auto& [x, code] : byPlace) seen += code;
        lines.emplace_back(Trim(ToUtf8(seen)));
    }
    return Join(lines, "|");
}

}  // namespace

TEST_CASE("lines break where their script allows") {
    TestEngine game;
    const struct {
        std::string_view text, widest, lines;
        /// Whether a word had to be cut between two letters that allow no break.
        bool cut;
    } cases[] = {
        {"one two three", "one two", "one two|three", false},
        {"one\n\ntwo\n", "one two", "one||two|", false},
        {"one</n>two", "one two", "one|two", false},
        {"WWWWWWW", "WWW", "WWW|WWW|W", true},
        {"hit-points -5", "hit-poi", "hit-|points|-5", false},
        {"id 0a1b-2c3d-4e5f", "id 0a1b-2c3d-", "id 0a1b-2c3d-|4e5f", false},
        {"准备起飞。出发", "准备起飞", "准备起|飞。出发", false},
        {"他说：“好”", "他说：“", "他说：|“好”", false},
        {"「Contrail」", "「Contrail", "「Contrai|l」", true},
        {"「出発」と言った", "「出発", "「出|発」と|言った", false},
        {"準備はいいか？よし", "準備はいいか", "準備はいい|か？よし", false},
        {"ちょっとまって", "ちょ", "ちょ|っと|まっ|て", true},
        {"ゲームスタート", "ゲー", "ゲー|ムス|ター|ト", false},
        // A character alone on a paragraph's last line takes the one before it along, but a line feed stands.
        {"领取宝石。", "领取宝", "领取|宝石。", false},
        {"一二三四五六七八九", "一二三四五六七八", "一二三四五六七|八九", false},
        {"送你 1000 宝石", "送你 1000 宝", "送你 1000|宝石", false},
        {"一二三\n四", "一二三", "一二三|四", false},
        {"출격 준비완료", "출격 준비완", "출격|준비완료", false},
        // A figure stays with its unit across a no-break space.
        {"in 6\u00A0d 11\u00A0h", "in 6 d 11", "in 6\u00A0d|11\u00A0h", false},
        {"剩余 6\u00A0天", "剩余 6 ", "剩余|6\u00A0天", false},
    };
    for (const auto& [text, widest, lines, cut] : cases) {
        CAPTURE(text);
        const float width = TextLayout::Measure(Shape(widest), {}).x;
        CHECK(Seen(text, {}, {0, 0, width, 500}) == lines);
        CHECK(TextLayout::Set(Shape(text), {}, {0, 0, width, 500}).cutsAWord == cut);
    }
}

TEST_CASE("Arabic runs from right to left around numbers, and wraps with its first word on top") {
    TestEngine game;
    CHECK(Seen("بت 12 جد", {}, {}) == "دج 12 تب");
    CHECK(Seen("بت جد", {}, {0, 0, TextLayout::Measure(Shape("بت ج"), {}).x - 10, 500}) == "تب|دج");

    const auto firstGlyph = [](const ShapedText& text) { return text.GlyphsOf(text.Characters()[0]).front().id; };
    CHECK(firstGlyph(Shape("عم")) != firstGlyph(Shape("ع")));
}

TEST_CASE("every language finds its glyphs") {
    TestEngine game;
    const ShapedText text = Shape("Ağşß Ёж 战機かカ한 ไทย عربي ★→×♥\u2001");
    for (const ShapedText::Character& character : text.Characters()) {
        for (const ShapedText::Glyph& glyph : text.GlyphsOf(character)) CHECK(glyph.id.index != 0);
    }
}

TEST_CASE("best fit takes the largest size that fits, and overflow is reported when none does") {
    TestEngine game;
    const ShapedText text = Shape("Unstoppable force");
    const Rect box{0, 0, 150, 200};
    const TextLayout fitted = TextLayout::Set(text, {.size = 60, .bestFit = true}, box);
    CHECK(fitted.lines.size() == 2);
    CHECK_FALSE(fitted.overflows);
    CHECK(TextLayout::Measure(Shape("Unstoppable"), {.size = fitted.fontSize + 1}).x > box.width);

    const TextStyle cramped{.size = 60, .overflow = TextOverflow::eTruncate, .bestFit = true, .minSize = 20};
    const TextLayout cut = TextLayout::Set(text, cramped, {0, 0, 150, 24});
    CHECK(cut.fontSize == 20);
    CHECK(cut.overflows);
    CHECK(cut.lines.size() == 1);
}

TEST_CASE("tags nest, and what only looks like one stays text") {
    const RichText text = RichText::Parse("a<color=red>b<size=20><COLOR=#00FF00>c</color>d</size></color><b>e");
    REQUIRE(text.characters == U"abcde");
    CHECK_FALSE(text.styles[0].color);
    CHECK(text.styles[2].color == Color{0, 1, 0, 1});
    CHECK(text.styles[3].color == Color{1, 0, 0, 1});
    CHECK(text.styles[3].size == 20);
    CHECK((text.styles[4].bold && !text.styles[4].size));

    for (const std::string_view literal : {"1 < 2 > 0", "<color=nope>", "<size=1e9>", "<size=nan>", "<color=#FF"}) {
        CHECK(ToUtf8(RichText::Parse(literal).characters) == literal);
    }
}
