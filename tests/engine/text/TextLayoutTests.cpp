#include <doctest/doctest.h>

#include "engine/core/base/Strings.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/LineBreaks.h"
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

/// The characters of each line in reading order, with "|" between the lines.
std::string Broken(std::string_view source, const TextStyle& style, Rect box) {
    const ShapedText text = Shape(source);
    const TextLayout layout = TextLayout::Set(text, style, box);
    std::vector<std::string> lines;
    for (const TextLayout::Line& line : layout.lines) {
        std::u32string codes;
        for (size_t i = line.begin; i < line.end; ++i) codes += text.Characters()[i].code;
        lines.emplace_back(Trim(ToUtf8(codes)));
    }
    return Join(lines, "|");
}

TEST_CASE("lines break where their language allows, and a paragraph's last line is never a lone fragment") {
    TestEngine game;
    const struct {
        /// As the fonts are told it.
        std::string_view language, text, widest, lines;
        /// Whether a word had to be cut between two letters that allow no break.
        bool cut;
    } cases[] = {
        {"en", "one two three", "one two", "one two|three", false},
        {"en", "one\n\ntwo\n", "one two", "one||two|", false},
        {"en", "one</n>two", "one two", "one|two", false},
        {"en", "WWWWWWW", "WWW", "WWW|WWW|W", true},
        {"en", "hit-points -5", "hit-poi", "hit-|points|-5", false},
        {"en", "id 0a1b-2c3d-4e5f", "id 0a1b-2c3d-", "id 0a1b-|2c3d-4e5f", false},
        // One or two letters, or a figure, on a paragraph's last line take a word from the line before along.
        {"en", "Press to go on", "Press to go", "Press to|go on", false},
        {"en", "Double rewards x3", "Double rewards", "Double|rewards x3", false},
        {"en", "Spend gems +150\nnow", "Spend gems", "Spend|gems +150|now", false},
        // A line that would end on a word of one letter gives it to the next line, with the word that it opens.
        {"en", "Day 3 of signing in! A pack to thank you.", "Day 3 of signing in! A",
         "Day 3 of signing in!|A pack to thank you.", false},
        {"en", "We give you a gift today", "We give you a", "We give you|a gift today", false},
        // So does a last line of one word, in a script that spaces its words, where the line before keeps two.
        {"en", "Upgrade your plane today", "Upgrade your plane", "Upgrade your|plane today", false},
        {"en", "Fly higher today", "Fly higher", "Fly higher|today", false},
        {"en", "Claim rewards everywhere", "Claim rewards", "Claim rewards|everywhere", false},
        // Where no word could join it, the paragraph breaks narrower, in as many lines, rather than end on one word.
        {"en", "A blast that wipes out every shot and damages every enemy.", "A blast that wipes out",
         "A blast that wipes|out every shot|and damages|every enemy.", false},
        {"ar", "تدوم كل بطاقة 30 يومًا من شرائها. تصل جواهرها إلى بريدك كل يوم.",
         "تدوم كل بطاقة 30 يومًا من شرائها. تصل جواهرها إلى بريدك كل",
         "تدوم كل بطاقة 30 يومًا من شرائها. تصل جواهرها إلى بريدك|كل يوم.", false},
        {"ar", "المغيرون يتجهون نحو الحاجز. أسقطهم قبل أن يبلغوه.", "المغيرون يتجهون نحو الحاجز. أسقطهم قبل أن",
         "المغيرون يتجهون نحو الحاجز. أسقطهم قبل|أن يبلغوه.", false},
        {"ru", "Улучши свой самолёт сегодня", "Улучши свой самолёт", "Улучши свой|самолёт сегодня", false},
        {"ko", "오늘 기체를 강화하세요 반드시", "오늘 기체를 강화하세요", "오늘 기체를|강화하세요 반드시", false},
        // A count stays with what it counts.
        {"ja", "プリズム, ジェム x800, 機体キット x120", "プリズム, ジェム x800, 機体キット",
         "プリズム, ジェム x800,|機体キット x120", false},
        {"ja", "プリズム, ジェム x800, 機体キット x120", "プリズム, ジェム x", "プリズム,|ジェム x800,|機体キット x120",
         false},
        // A figure stays with its unit across a no-break space, and a time does not end on its last unit alone.
        {"en", "in 6\u00A0d 11\u00A0h", "in 6 d 11", "in|6\u00A0d 11\u00A0h", false},
        {"en", "ends in 6\u00A0d 11\u00A0h", "ends in 6 d", "ends in|6\u00A0d 11\u00A0h", false},
        {"ja", "スタミナが足りません。ボタンをタップしてください。", "スタミナが足りません。",
         "スタミナが足りません。|ボタンを|タップしてください。", false},
        {"ja", "スタミナが足りません。ボタンをタップしてください。", "足りません。",
         "スタミナが|足りません。|ボタンを|タップして|ください。", false},
        {"ja", "パイロットボイスをオンにします。", "パイロットボイスを", "パイロットボイスを|オンにします。", false},
        {"ja", "プラットフォームを選んでください。", "プラットフォームを選んでくだ",
         "プラットフォームを|選んでください。", false},
        // A run of kanji is one word, the kana after a kanji go with it, and a prefix stays with its word.
        {"ja", "砲台にガーディアン過負荷 I", "砲台にガーディアン過", "砲台に|ガーディアン過負荷 I", false},
        {"ja", "スキルのチャージ速度+15%", "スキルのチャージ速", "スキルの|チャージ速度+15%", false},
        {"ja", "ジェム x800、機体キット x120", "ジェム x800、機体", "ジェム x800、|機体キット x120", false},
        // The kana ending of a sentence takes its phrase along.
        {"ja", "確認のため YAJYHE を入力してください。", "確認のため YAJYHE を入力して",
         "確認のため YAJYHE を|入力してください。", false},
        {"ja", "今日の報酬を届けるため、ゲームを再読み込みします。", "今日の報酬を届けるため、ゲームを再",
         "今日の報酬を届けるため、ゲームを|再読み込みします。", false},
        {"ja", "道中には救助船、密輸商、商人があります。", "道中には救助船、密輸",
         "道中には救助船、|密輸商、|商人があります。", false},
        {"ja", "後でもう一度お試しください。", "後でもう一度お試", "後でもう一度|お試し|ください。", false},
        {"ja", "報酬を受け取ろう。", "報酬を受け取", "報酬を|受け取ろう。", false},
        {"ja", "{0}が帰還しました。戦利品を受け取ろう！", "{0}が帰還しました。戦利",
         "{0}が帰還しました。|戦利品を受け取ろう！", false},
        {"ja", "放置報酬は上限まで貯まります。", "放置報酬は上限まで貯ま", "放置報酬は上限まで|貯まります。", false},
        {"ja", "ゴールドはたまり続ける。", "ゴールドはたま", "ゴールドは|たまり|続ける。", false},
        {"ja", "先に武器を選んでください。次へ進もう。", "先に武器を選んでくだ",
         "先に武器を選んで|ください。次へ|進もう。", false},
        // An adjective's ending stays with its verb, and the sentence's ending with them.
        {"ja", "ストアで評価すると、ほかのパイロットにゲームが届きやすくなります。",
         "ストアで評価すると、ほかのパイロットにゲームが届きや",
         "ストアで評価すると、ほかのパイロットにゲームが|届きやすくなります。", false},
        {"ja", "ボスを倒しやすく、文字は読みづらくなる。", "ボスを倒しやすく、",
         "ボスを倒しやすく、|文字は|読みづらくなる。", false},
        // A last line of one short phrase takes a phrase along, and a name joined by "の" stays whole.
        {"ja", "短い動画を見るか、動画チケットを使おう。", "短い動画を見るか、動画チケットを",
         "短い動画を見るか、|動画チケットを使おう。", false},
        {"ja", "願った装備は黒曜石の宝箱から出やすい。", "願った装備は黒曜石の宝",
         "願った装備は|黒曜石の宝箱から|出やすい。", false},
        {"ja", "「出発」と言った", "「出発」と", "「出発」と|言った", false},
        {"ja", "準備はいいか？よし", "準備はいいか", "準備は|いいか？よし", false},
        {"ja", "ちょっとまって", "ちょ", "ちょ|っと|まっ|て", true},
        {"ja", "「Contrail」", "「Contrai", "「Contrai|l」", true},
        {"en", "准备起飞。出发", "准备起飞", "准备起|飞。出发", false},
        {"en", "他说：“好”", "他说：“", "他说：|“好”", false},
        {"en", "领取宝石。", "领取宝", "领取|宝石。", false},
        {"en", "一二三四五六七八九", "一二三四五六七八", "一二三四五六七|八九", false},
        {"en", "送你 1000 宝石", "送你 1000 宝", "送你 1000|宝石", false},
        {"en", "一二三\n四", "一二三", "一二三|四", false},
        {"en", "剩余 6\u00A0天", "剩余 6 ", "剩余|6\u00A0天", false},
        // A figure stays with the counting word or the unit written on it, and a time goes whole where it fits.
        {"en", "距补货还有6天\u00A011小时\u00A053分", "距补货还有6天 11", "距补货还有|6天\u00A011小时\u00A053分",
         false},
        {"en", "还需击落300架敌机", "还需击落300", "还需击落|300架敌机", false},
        {"ja", "残り6日\u00A011時間", "残り6日 11", "残り|6日\u00A011時間", false},
        {"ko", "출격 준비완료", "출격 준비완", "출격|준비완료", false},
        {"ko", "보상을 받으세요 x3", "보상을 받으세요", "보상을|받으세요 x3", false},
        // A figure stays with the unit joined to it, a name with its particle.
        {"ko", "재입고까지 6일 11시간 52분", "재입고까지 6일 11", "재입고까지 6일|11시간 52분", false},
        {"ko", "확인하려면 PKTJMF를 입력하세요.", "확인하려면 PKTJ", "확인하려면|PKTJMF를|입력하세요.", false},
        {"en", "تعزيز المدافع I", "تعزيز المدافع", "تعزيز|المدافع I", false},
        {"en", "خصم إضافي لكل طيار 15%", "خصم إضافي لكل طيار", "خصم إضافي لكل|طيار 15%", false},
        {"en", "ภาษาไทยง่ายนิดเดียว", "ภาษาไทยง่าย", "ภาษาไทยง่าย|นิดเดียว", false},
        // A short parenthesis goes to the next line whole, where it fits one; a longer one breaks as any text does.
        {"en", "Three times as often (300% of the usual chance).", "Three times as often (300% of",
         "Three times as often|(300% of the usual chance).", false},
        {"ar", "بثلاثة أضعاف المعتاد (300% من فرصتها المعتادة).", "بثلاثة أضعاف المعتاد (300% من",
         "بثلاثة أضعاف المعتاد|(300% من فرصتها المعتادة).", false},
        {"ja", "3倍出やすくなります（通常の確率の300%）。", "3倍出やすくなります（通常の",
         "3倍出やすくなります|（通常の確率の300%）。", false},
        {"en", "see (one two three four)", "see (one two", "see (one two|three four)", false},
    };
    for (const auto& [language, text, widest, lines, cut] : cases) {
        CAPTURE(text);
        Use<FontLibrary>().SetLanguage(std::string(language));
        const float width = TextLayout::Measure(Shape(widest), {}).x;
        CHECK(Broken(text, {}, {0, 0, width, 500}) == lines);
        CHECK(TextLayout::Set(Shape(text), {}, {0, 0, width, 500}).cutsAWord == cut);
    }
}

TEST_CASE("an entry of a list kept whole goes to the next line whole, and shows as it was") {
    TestEngine game;
    Use<FontLibrary>().SetLanguage("ja");
    const std::string key = KeptWhole("ゴールドの鍵 x2");
    const std::string text = "ゴールド x157000、ジェム x100、" + key;
    // Wide enough for the first two entries and "ゴールドの", where the phrases alone would end the line.
    const float width = TextLayout::Measure(Shape("ゴールド x157000、ジェム x100、ゴールドの"), {}).x;
    CHECK(Broken(text, {}, {0, 0, width, 500}) == "ゴールド x157000、ジェム x100、|" + key);
    CHECK(Broken("ゴールド x157000、ジェム x100、ゴールドの鍵 x2", {}, {0, 0, width, 500}) ==
          "ゴールド x157000、ジェム x100、ゴールドの|鍵 x2");
    // The joiners take no room: the entry is as wide as its plain text.
    CHECK(TextLayout::Measure(Shape(key), {}).x ==
          doctest::Approx(TextLayout::Measure(Shape("ゴールドの鍵 x2"), {}).x));
    CHECK(KeptWhole("Gold Key x2") == "Gold\u00A0Key\u00A0x2");
    Use<FontLibrary>().SetLanguage("en");
    const float english = TextLayout::Measure(Shape("Gems x300, Golden"), {}).x;
    CHECK(Broken("Gems x300, " + KeptWhole("Golden Key x3"), {}, {0, 0, english, 500}) ==
          "Gems x300,|" + KeptWhole("Golden Key x3"));
    // A player's id is one word: best fit shrinks it onto one line where it would end a line at a hyphen.
    const std::string id = "c982f6db-67f8-9fe9-e981-72b24cf82f38";
    const TextStyle label{.size = 22, .bestFit = true, .minSize = 14};
    const Rect box{0, 0, TextLayout::Measure(Shape(id), {.size = 18}).x, 100};
    CHECK(Broken(id, label, box).find('|') != std::string::npos);
    CHECK(Broken(KeptWhole(id), label, box) == KeptWhole(id));
    CHECK(TextLayout::Set(Shape(KeptWhole(id)), label, box).fontSize >= 17.f);
    // Among Arabic letters the name's words keep together: "مفتاح ذهبي" does not end a line between them.
    CHECK(KeptWhole("مفتاح ذهبي x3") == "مفتاح\u00A0ذهبي\u00A0x3");
    Use<FontLibrary>().SetLanguage("ar");
    const std::string arabic = "جواهر x300، " + KeptWhole("مفتاح ذهبي x3");
    const float narrow = TextLayout::Measure(Shape("جواهر x300، مفتاح"), {}).x;
    CHECK(Broken(arabic, {}, {0, 0, narrow, 500}) == "جواهر x300،|" + KeptWhole("مفتاح ذهبي x3"));
}

TEST_CASE("best fit shrinks a text rather than leave a lone figure on its last line, where a size allows it") {
    TestEngine game;
    const float width = TextLayout::Measure(Shape("Rewards 15%"), {.size = 24}).x;
    const TextLayout fitted = TextLayout::Set(Shape("Rewards 15%"), {.size = 30, .bestFit = true}, {0, 0, width, 500});
    CHECK(fitted.lines.size() == 1);
    CHECK(fitted.fontSize == 24);
    // Where no size keeps it on one line, the text keeps the largest size that fits.
    const TextStyle floor{.size = 30, .bestFit = true, .minSize = 26};
    CHECK(TextLayout::Set(Shape("Rewards 15%"), floor, {0, 0, width, 500}).fontSize == 30);
}

TEST_CASE("a text of several lines whose paragraph runs right to left starts on the right, unless its box centres it") {
    TestEngine game;
    const ShapedText text = Shape("بت جد هز\nEnglish stays left");
    const float width = TextLayout::Measure(Shape("بت جد هز"), {}).x;
    const Rect box{0, 0, width * 3, 500};
    const auto lineBounds = [&](const TextStyle& style) {
        const TextLayout layout = TextLayout::Set(text, style, box);
        REQUIRE(layout.lines.size() == 2);
        return std::pair(layout.lines[0].bounds, layout.lines[1].bounds);
    };
    const auto [arabic, english] = lineBounds({.align = TextAlign::eLeft});
    CHECK(arabic.Max().x == doctest::Approx(box.Max().x).epsilon(0.001));
    CHECK(english.x == doctest::Approx(box.x));
    const auto [centred, centredEnglish] = lineBounds({.align = TextAlign::eCenter});
    CHECK(centred.x > box.x + 1.f);
    CHECK(centred.Max().x < box.Max().x - 1.f);
    // A label that a mirror put against the left edge stays there.
    const auto [kept, keptEnglish] = lineBounds({.align = TextAlign::eLeft, .rightToLeftAlignsRight = false});
    CHECK(kept.x == doctest::Approx(box.x));
    // A single line stays beside what stands to its left.
    CHECK(TextLayout::Set(Shape("بت جد هز"), {.align = TextAlign::eLeft}, box).lines[0].bounds.x ==
          doctest::Approx(box.x));
}

TEST_CASE("an item of a list that wraps goes on under its text, not under its mark, on the side where it starts") {
    TestEngine game;
    const auto set = [](std::string_view source, std::string_view firstLine, bool hangs) {
        const ShapedText text = Shape(source);
        const Rect box{0, 0, TextLayout::Measure(Shape(firstLine), {}).x + 4.f, 500};
        const TextLayout layout =
            TextLayout::Set(text, {.align = TextAlign::eLeft, .bestFit = false, .hangingIndent = hangs}, box);
        REQUIRE(layout.lines.size() == 3);
        return layout;
    };
    // The notes' heading stands at the edge; the item's second line starts under its first word.
    const std::string english = "Version 1.4\n- Wingmen keep formation in the Boss Rush";
    const TextLayout hanging = set(english, "- Wingmen keep formation", true);
    CHECK(hanging.lines[0].bounds.x == doctest::Approx(0.f));
    CHECK(hanging.lines[1].bounds.x == doctest::Approx(0.f));
    const size_t word = english.find('W');
    CHECK(hanging.lines[2].bounds.x == doctest::Approx(hanging.characters[word].origin.x));
    CHECK(hanging.lines[2].bounds.x > 1.f);
    // Without it the line returns to the edge, and a paragraph without a mark never hangs.
    CHECK(set(english, "- Wingmen keep formation", false).lines[2].bounds.x == doctest::Approx(0.f));
    CHECK(set("Wingmen keep formation\nin the Boss Rush and more", "Wingmen keep formation", true).lines[2].bounds.x ==
          doctest::Approx(0.f));
    // In Arabic the mark stands on the right, and the second line ends under the first word's start there.
    const std::string arabic = "الإصدار 1.4\n- المرافقون يحافظون على تشكيلهم في سيل الزعماء";
    const TextLayout right = set(arabic, "- المرافقون يحافظون على تشكيلهم", true);
    const ShapedText shaped = Shape(arabic);
    size_t first = 0;
    while (shaped.Characters()[first].code != U'-') ++first;
    first += 2;
    const float start = right.characters[first].origin.x + right.characters[first].advance;
    CHECK(right.lines[2].bounds.Max().x == doctest::Approx(start).epsilon(0.001));
    CHECK(right.lines[2].bounds.Max().x < right.lines[1].bounds.Max().x - 1.f);
}

TEST_CASE("Arabic runs from right to left around numbers, and wraps with its first word on top") {
    TestEngine game;
    CHECK(Seen("بت 12 جد", {}, {}) == "دج 12 تب");
    // A range or a score reads as one figure, from the left.
    for (const std::string_view range : {"2-3", "11-50", "4–10", "3:2", "20/40"}) {
        CHECK(Seen("بت " + std::string(range), {}, {}) == std::string(range) + " تب");
    }
    CHECK(Seen("بت جد", {}, {0, 0, TextLayout::Measure(Shape("بت ج"), {}).x - 10, 500}) == "تب|دج");

    const auto firstGlyph = [](const ShapedText& text) { return text.GlyphsOf(text.Characters()[0]).front().id; };
    CHECK(firstGlyph(Shape("عم")) != firstGlyph(Shape("ع")));
}

TEST_CASE(
    "among Arabic letters a figure keeps its currency, percent and count mark beside it, and a gain's sign comes "
    "first") {
    TestEngine game;
    const struct {
        std::string_view text;
        /// From left to right.
        std::string_view seen;
    } cases[] = {
        // A reader from the right meets the sign of a gain or a loss before its figure.
        {"الصحة +900", "900+ ةحصلا"},
        {"+150 ذهب", "بهذ 150+"},
        {"خصم -20%", "20%- مصخ"},
        {"الهجوم 120 +14 في", "يف 14+ 120 موجهلا"},
        // A figure and its gain stay two, whatever marks the figure holds.
        {"الصحة 198K +6,000 في", "يف 6,000+ 198K ةحصلا"},
        {"الضرر 1,235K +20K في", "يف 20K+ 1,235K ررضلا"},
        {"بت 1.2M +300", "300+ 1.2M تب"},
        {"السعر $5.00", "$5.00 رعسلا"},
        {"السعر ¥500", "¥500 رعسلا"},
        {"نقاط 15% إضافية", "ةيفاضإ 15% طاقن"},
        // A range keeps its dash between its figures, and a sign before it stays before it.
        {"بت 2-3", "2-3 تب"},
        {"بت -2-3", "2-3- تب"},
        // A dash between words is no sign.
        {"بت - جد", "دج - تب"},
        // A count keeps its mark before its figure, whichever mark the language writes.
        {"الجواهر x300، الذهب x20000", "x20000 بهذلا ،x300 رهاوجلا"},
        {"بت ×300", "×300 تب"},
        {"×10 جد", "دج ×10"},
        // With no Arabic letter the line reads as itself.
        {"+900", "+900"},
        {"-20%", "-20%"},
    };
    for (const auto& [text, seen] : cases) {
        CAPTURE(text);
        CHECK(Seen(text, {}, {}) == seen);
    }
}

TEST_CASE("in a language read from the right, a line of its own runs from the right even from a Latin word") {
    TestEngine game;
    const struct {
        std::string_view language, text;
        /// From left to right.
        std::string_view seen;
        bool fromTheRight;
    } cases[] = {
        {"ar", "Player1 يريد مبارزة!", "!ةزرابم ديري Player1", true},
        {"ar", "VIP 3 مزايا", "ايازم VIP 3", true},
        {"ar", "بت 12 جد", "دج 12 تب", true},
        // All Latin or figures: the line reads as itself.
        {"ar", "Player1 wins 3:2", "Player1 wins 3:2", false},
        {"ar", "1200", "1200", false},
        {"ar", "(x3)", "(x3)", false},
        // Elsewhere the first letter decides, as a reader of that language expects.
        {"en", "Player1 يريد مبارزة!", "Player1 ةزرابم ديري!", false},
        {"ja", "Player1 يريد", "Player1 ديري", false},
        {"en", "يريد Player1", "Player1 ديري", true},
    };
    for (const auto& [language, text, seen, fromTheRight] : cases) {
        CAPTURE(language);
        CAPTURE(text);
        Use<FontLibrary>().SetLanguage(std::string(language));
        CHECK(Seen(text, {}, {}) == seen);
        CHECK(Shape(text).RunsRightToLeft(0) == fromTheRight);
    }
    // A wrapped line of such a paragraph starts at the right of its box.
    Use<FontLibrary>().SetLanguage("ar");
    const ShapedText wrapped = Shape("Player1 يريد مبارزة الآن!");
    const Rect box{0, 0, TextLayout::Measure(Shape("Player1 يريد"), {}).x + 5, 500};
    const TextLayout layout = TextLayout::Set(wrapped, {.align = TextAlign::eLeft}, box);
    REQUIRE(layout.lines.size() == 2);
    CHECK(layout.lines[1].bounds.Max().x == doctest::Approx(box.Max().x).epsilon(0.001));
}

TEST_CASE("the middle dot between the parts of a Japanese name is as wide as the kana beside it") {
    TestEngine game;
    Use<FontLibrary>().SetLanguage("ja");
    const ShapedText name = Shape("ダックス・オコロ");
    const auto& characters = name.Characters();
    REQUIRE(characters.size() == 8);
    CHECK(characters[4].code == U'・');
    CHECK(characters[4].advance == doctest::Approx(characters[3].advance));
    Use<FontLibrary>().SetLanguage("en");
}

TEST_CASE("a word too long for its line breaks at its soft hyphen, or shrinks a little below the smallest size") {
    TestEngine game;
    // What each line shows: a soft hyphen as a hyphen where its line breaks, and nothing elsewhere.
    const auto shown = [](const ShapedText& text, const TextLayout& layout) {
        std::vector<std::string> lines;
        for (const TextLayout::Line& line : layout.lines) {
            std::u32string codes;
            for (size_t i = line.begin; i < line.end; ++i) {
                const char32_t code = text.Characters()[i].code;
                if (!layout.characters[i].hidden) codes += code == ShapedText::kSoftHyphen ? U'-' : code;
            }
            lines.emplace_back(Trim(ToUtf8(codes)));
        }
        return Join(lines, "|");
    };
    const TextStyle label{.size = 22, .bestFit = true, .minSize = 16};
    const struct {
        std::string_view language, text;
        /// The widest line that the box holds at this size.
        std::string_view widest;
        float widestSize;
        bool wrap;
        std::string_view lines;
        float size;
        bool cut;
    } cases[] = {
        {"de", "Tiefen\u00ADerkundung", "Tiefenerkun", 22, true, "Tiefen-|erkundung", 22, false},
        {"ru", "Рекогнос\u00ADцировка", "Рекогносци", 22, true, "Рекогнос-|цировка", 22, false},
        {"de", "Die Tiefen\u00ADerkundung", "Die Tiefenerk", 22, true, "Die Tiefen-|erkundung", 22, false},
        // Where the word fits whole, its soft hyphen shows nothing.
        {"de", "Tiefen\u00ADerkundung", "Tiefenerkundung", 22, true, "Tiefenerkundung", 22, false},
        // Without a soft hyphen, best fit goes below its smallest size rather than cut the word...
        {"de", "Tiefenerkundung", "Tiefenerkundung", 13, true, "Tiefenerkundung", 13, false},
        {"ru", "Рекогносцировка", "Рекогносцировка", 14, true, "Рекогносцировка", 14, false},
        // ... as a title that may not wrap shrinks to its box...
        {"de", "Tiefenerkundung", "Tiefenerkundung", 13, false, "Tiefenerkundung", 13, false},
        // ... but no further than three quarters of it: a word that needs more is cut at the smallest size.
        {"de", "Tiefenerkundung", "Tiefenerkundung", 11, true, "Tiefenerku|ndung", 16, true},
    };
    for (const auto& [language, text, widest, widestSize, wrap, lines, size, cut] : cases) {
        CAPTURE(text);
        CAPTURE(widestSize);
        Use<FontLibrary>().SetLanguage(std::string(language));
        const float width = TextLayout::Measure(Shape(widest), {.size = widestSize}).x;
        TextStyle style = label;
        style.wrap = wrap;
        const ShapedText shaped = Shape(text);
        const TextLayout layout = TextLayout::Set(shaped, style, {0, 0, width, 200});
        CHECK(shown(shaped, layout) == lines);
        CHECK(layout.fontSize == size);
        CHECK(layout.cutsAWord == cut);
    }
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

TEST_CASE("a mark that points along its row draws as written in every language, alone or among Arabic letters") {
    TestEngine game;
    const auto glyph = [](std::string_view language, std::string_view text, size_t at) {
        Use<FontLibrary>().SetLanguage(std::string(language));
        const ShapedText shaped = Shape(text);
        return shaped.GlyphsOf(shaped.Characters()[at]).front().id;
    };
    const auto left = glyph("en", "‹", 0), right = glyph("en", "›", 0);
    REQUIRE(left != right);
    CHECK(glyph("ar", "‹", 0) == left);
    CHECK(glyph("ar", "›", 0) == right);
    Use<FontLibrary>().SetLanguage("en");
}
