/*
 * Runs the text tables, their CSV tools, the labels and the list writer on files added to a test
 * engine. The split tables are parallel: a line of Key.bytes names the text on the same line of a
 * language's file, so a key inserted in one must shift the others. A case sets a language, asks
 * for a text by key and compares the exact string, or spawns a label and reads its Text. The
 * language is reached through static calls, so a case that needs another than English sets it
 * before it asks.
 */
#include <doctest/doctest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "engine/text/LineBreaks.h"
#include "engine/ui/text/Text.h"
#include "framework/files/FileCache.h"
#include "framework/files/FileUtility.h"
#include "framework/localization/DialogLocalizer.h"
#include "framework/localization/LocalizedLabel.h"
#include "framework/localization/Localizer.h"
#include "framework/localization/TextList.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"
#include "support/framework/Language.h"

namespace {

struct Texts : TestEngine {
    Texts() {
        // The names follow a byte order mark and end with CRLF, a lone CR and a lone LF. They must
        // still read as JA, English and AR; a mark left on the first name would make JA unknown.
        AddFile("Localizations/Splitted/Header.bytes", "\xEF\xBB\xBFJA\r\nEnglish\rAR\n");
        // "hi" stands on two lines and the later one counts, so English gives "Hello</n>there" and
        // not "old". The last key, "beyond", has no text in the files below.
        AddFile("Localizations/Splitted/Key.bytes", "hi\nhi\nlevel\ngem\ngem-plural-one\ngem-plural-many\nbeyond");
        AddFile("Localizations/Splitted/English.bytes", "old\nHello</n>there\nLv.{0}\ngem\nfew\nmany\n");
        AddFile("Localizations/Splitted/JA.bytes", "\nやあ");
        AddFile("Localizations/Splitted/AR.bytes", "\nابج دهو زحط");
    }

    // The key goes in as {0} and the active flag as {1}, so a label can start hidden. The box
    // width and text size decide where the Arabic lines break in a later case, so changing them
    // changes its expected strings.
    Handle<LocalizedLabel> SpawnLabel(std::string_view key, bool active = true) {
        return Spawn(Format(R"(<Node active="{1}"><UiRect size="100 100"/><Text size="20" verticalAlign="eBottom"/>
                                 <LocalizerUITextGUI localizerTextID="{0}"/></Node>)",
                            key, active))
            ->GetComponent<LocalizedLabel>();
    }
};

}  // namespace

TEST_CASE("a new language is saved at once, and its texts come when they are loaded") {
    Texts game;
    std::vector<std::string> heard;
    Localizer::OnLanguageChangeEvent().Add([&](const std::string& name) { heard.push_back(name); });
    // Of these four calls just the first "JA" is a change: the empty name is ignored, English is
    // already the language, and the second "JA" repeats the first.
    for (const char* name : {"", "English", "JA", "JA"}) Localizer::Language(name);
    CHECK(heard == std::vector<std::string>{"JA"});
    CHECK(FileCache::LoadString("lg.locale") == "JA");
    // The new name is saved by now, but the texts in memory are still the English ones until
    // InitDestFinder loads the others.
    CHECK(Localizer::Get("hi") == "Hello</n>there");
    Localizer::InitDestFinder();
    CHECK(Localizer::Get("hi") == "やあ");
    game.Restart();
    CHECK(Localizer::Get("hi") == "やあ");
}

TEST_CASE("missing texts and unknown languages") {
    Texts game;
    // The second argument decides what a missing text gives: nothing with false, the key itself
    // with true.
    CHECK(Localizer::Get("beyond", false) == std::nullopt);
    CHECK(Localizer::Get("nothing", true) == "nothing");
    Localizer::SetLanguage("Klingon");
    // For a language the header does not list, the key comes back even with false. The plural
    // lookup also ends in the bare key, not in the "few" that English has for one gem.
    CHECK(Localizer::Get("hi", false) == "hi");
    CHECK(Localizer::GetPlural(1, "gem") == "gem");
}

TEST_CASE("each language's counts take its own forms") {
    // In Russian 11 and 111 are not counted as one although they end in 1, while 21 and 101 are.
    // The sign is left out, so -21 takes the form of 21.
    constexpr int kCounts[] = {0, 1, 2, 3, 5, 11, 21, 100, 101, 102, 103, 111, 122, -21};
    // A letter a count: zero, one, two, few, many, other.
    const std::pair<const char*, std::string_view> rules[] = {
        {"English", "x1xxxxxxxxxxxx"}, {"DE", "x1xxxxxxxxxxxx"},      {"ES", "x1xxxxxxxxxxxx"},
        {"IT", "x1xxxxxxxxxxxx"},      {"PT", "x1xxxxxxxxxxxx"},      {"FR", "11xxxxxxxxxxxx"},
        {"RU", "m1ffmm1m1ffmf1"},      {"ar", "z12ffmmxxxfmmm"},      {"JA", "xxxxxxxxxxxxxx"},
        {"KO", "xxxxxxxxxxxxxx"},      {"TW", "xxxxxxxxxxxxxx"},      {"TR", "xxxxxxxxxxxxxx"},
        {"ID", "xxxxxxxxxxxxxx"},      {"Klingon", "xxxxxxxxxxxxxx"},
    };
    for (const auto& [language, forms] : rules) {
        std::string taken;
        // The value of the count form picks the letter, which relies on the order zero, one, two,
        // few, many, other in that enumeration. Arabic 103 is few, value 3, and so gives 'f'. A
        // new entry in kCounts needs a letter in each string above.
        for (const int count : kCounts) taken += "z12fmx"[static_cast<int>(Localizer::CountFormOf(count, language))];
        CHECK_MESSAGE(taken == forms, language);
    }
}

TEST_CASE("a counted text takes its language's form, and a form left empty gives the text itself") {
    TestEngine game;
    game.AddFile("Localizations/Splitted/Header.bytes", "English\nRU\nAR\nJA\n");
    // The first key is the plain text, which also serves the form other. The next five are the
    // forms in order, and an empty line for one of them in a language file sends that count back
    // to the plain text.
    game.AddFile("Localizations/Splitted/Key.bytes",
                 "gem\ngem-plural-zero\ngem-plural-one\ngem-plural-two\ngem-plural-few\ngem-plural-many\n");
    game.AddFile("Localizations/Splitted/English.bytes", "{0} gems\n\n{0} gem\n\n\n\n");
    game.AddFile("Localizations/Splitted/RU.bytes",
                 "{0} самоцветов\n\n{0} самоцвет\n\n{0} самоцвета\n"
                 "{0} самоцветов\n");
    game.AddFile("Localizations/Splitted/AR.bytes",
                 "{0} جوهرة\nلا جواهر\nجوهرة واحدة\nجوهرتان\n{0} جواهر\n"
                 "{0} جوهرةً\n");
    game.AddFile("Localizations/Splitted/JA.bytes", "ジェム{0}個\n\n\n\n\n\n");
    // The lookup returns the pattern with {0} still in it. Russian 12 takes many although it ends
    // in 2, and Arabic 200 reads the plain text. INT32_MIN has no positive counterpart in an int,
    // so dropping its sign needs care.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"English", 1, "{0} gem"},
        {"English", 0, "{0} gems"},
        {"English", -1, "{0} gem"},
        {"RU", 21, "{0} самоцвет"},
        {"RU", 3, "{0} самоцвета"},
        {"RU", 12, "{0} самоцветов"},
        {"AR", 0, "لا جواهر"},
        {"AR", 2, "جوهرتان"},
        {"AR", 7, "{0} جواهر"},
        {"AR", 11, "{0} جوهرةً"},
        {"AR", 200, "{0} جوهرة"},
        {"JA", 1, "ジェム{0}個"},
        {"JA", INT32_MIN, "ジェム{0}個"},
    };
    for (const auto& [language, count, text] : cases) {
        CAPTURE(language);
        CAPTURE(count);
        UseLanguage(language);
        CHECK(Localizer::GetPlural(count, "gem") == text);
    }
}

TEST_CASE("a word beside a name agrees with the name's gender where the language lists it") {
    TestEngine game;
    game.AddFile("Localizations/Splitted/Header.bytes", "English\nAR\nRU\n");
    // The two Grammar keys hold lists of name keys, parted by spaces. The forms of a word are
    // found under its own key with "-masculine" or "-feminine" added.
    game.AddFile("Localizations/Splitted/Key.bytes",
                 "Grammar_Masculine\nepic\nepic-masculine\nrare\nrare-masculine\ncannon\nchip\nGrammar_Feminine\n"
                 "epic-feminine\nrare-feminine\n");
    game.AddFile("Localizations/Splitted/English.bytes", "\nEpic\n\nRare\n\nCannon\nChip\n\n\n\n");
    game.AddFile("Localizations/Splitted/AR.bytes", "cannon other\nملحمية\nملحمي\nنادرة\n\nمدفع\nرقاقة\n\n\n\n");
    game.AddFile("Localizations/Splitted/RU.bytes",
                 "chip\nЭпическое\nЭпический\nРедкое\nРедкий\nПушка\nЧип\ncannon\nЭпическая\n\n");
    const auto agreeing = [](std::string_view key, std::string_view name) { return Localizer::GetAgreeing(key, name); };
    CHECK(agreeing("epic", "cannon") == "Epic");
    // Arabic lists its masculine names and takes the feminine form otherwise; Russian lists both, neuter otherwise.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"AR", "epic", "cannon", "ملحمي"},      {"AR", "epic", "other", "ملحمي"},
        {"AR", "epic", "chip", "ملحمية"},       {"AR", "epic", "", "ملحمية"},
        {"AR", "epic", "canno", "ملحمية"},      {"AR", "rare", "cannon", "نادرة"},
        {"AR", "missing", "cannon", "missing"}, {"RU", "epic", "chip", "Эпический"},
        {"RU", "epic", "cannon", "Эпическая"},  {"RU", "epic", "other", "Эпическое"},
        {"RU", "rare", "cannon", "Редкое"},     {"RU", "rare", "chip", "Редкий"},
    };
    // Names are compared whole: "canno" begins the listed "cannon" and still gets the plain form.
    // An empty gendered form, as for "rare" beside the Arabic "cannon", also gives the plain one.
    for (const auto& [language, key, name, text] : cases) {
        CAPTURE(language);
        CAPTURE(key);
        CAPTURE(name);
        UseLanguage(language);
        CHECK(agreeing(key, name) == text);
    }
}

TEST_CASE("the Arabic re-wrap reverses words, and the label still draws them in reading order") {
    Texts game;
    const Handle<LocalizedLabel> label = game.SpawnLabel("");
    Text& text = *label->Text();
    CHECK(Localizer::GetARText("aaa bbb ccc", text) == "aaa bbb ccc");
    Localizer::SetLanguage("ar");
    // Two words fit on the first line. They change places and each keeps the space after it, hence
    // the space before the break.
    CHECK(Localizer::GetARText("aaa bbb ccc", text) == "bbb aaa \nccc");
    CHECK(Localizer::GetARText("overlongword a", text) == "overlongword\na");
    // The tags move with their word and take no room: "aaa" and "bbb" still share a line.
    CHECK(Localizer::GetARText("<b>aaa</b> bbb c", text) == "bbb <b>aaa</b> \nc");

    UseLanguage("AR");
    label->LocalizerTextID("hi");
    CHECK(text.GetText() == "دهو ابج \nزحط");
    // The stored string begins with the second word, yet the first shaped character is the alef
    // that begins the first. Character 4 comes after three letters and a space, so it opens the
    // second word and must lie further left.
    CHECK(text.Shaped().Characters()[0].code == U'ا');
    CHECK(text.Layout().characters[0].origin.x > text.Layout().characters[4].origin.x);

    label->AR_force_align_right(true);
    CHECK(text.Align() == TextAlign::eRight);
    CHECK(text.GetVerticalAlign() == VerticalAlign::eBottom);
}

TEST_CASE("a template's right alignment holds in Arabic only, also on a label that a window fills in") {
    Texts game;
    // An empty key leaves the attribute out of the markup, so the label has an alignment to apply
    // but no text to fetch.
    const auto spawn = [&](const std::string& key) {
        return game
            .Spawn(Format(R"(<Node><UiRect size="100 100"/><Text align="eLeft" text="mine"/>
                             <LocalizerUITextGUI {0} aR_force_align_right="true"/></Node>)",
                          key.empty() ? "" : Format(R"(localizerTextID="{0}")", key)))
            ->GetComponent<LocalizerUITextGUI>();
    };
    for (const auto& [language, key, align] : {std::tuple{"English", "hi", TextAlign::eLeft},
                                               {"English", "", TextAlign::eLeft},
                                               {"AR", "hi", TextAlign::eRight},
                                               {"AR", "", TextAlign::eRight}}) {
        CAPTURE(language);
        CAPTURE(key);
        Localizer::SetLanguage(language);
        const Handle<LocalizerUITextGUI> label = spawn(key);
        CHECK(label->Text()->Align() == align);
        if (std::string_view(key).empty()) CHECK(label->Text()->GetText() == "mine");
    }
}

TEST_CASE("a localized label is filled once, and a missing key never replaces a text") {
    Texts game;
    CHECK(game.SpawnLabel("nothing")->Text()->GetText() == "nothing");

    const Handle<LocalizedLabel> label = game.SpawnLabel("hi");
    // The label turns the mark </n> into a line break, which Localizer::Get leaves as it is.
    CHECK(label->Text()->GetText() == "Hello\nthere");
    label->Text()->SetText("mine");
    // Switching the component off and on must not fill it again, and the unknown key after that
    // must not put its name over "mine".
    label->SetEnabled(false);
    label->SetEnabled(true);
    label->LocalizerTextID("nothing");
    CHECK(label->Text()->GetText() == "mine");

    // A window fills in a hidden label by its pattern, or with a text of its own, before it shows it.
    for (const auto& fill : std::initializer_list<std::function<void(engine::Text&)>>{
             [](engine::Text& text) { text.Format(7); },
             [](engine::Text& text) { text.SetText(Format(text.Pattern(), 7)); }}) {
        // Both ways of filling need the pattern "Lv.{0}" while the node is still inactive. Showing
        // the node afterwards must not bring the bare pattern back over "Lv.7".
        const Handle<LocalizedLabel> hidden = game.SpawnLabel("level", false);
        fill(*hidden->Text());
        hidden->GetNode().SetActive(true);
        CHECK(hidden->Text()->GetText() == "Lv.7");
    }
}

TEST_CASE("the check of the content refuses a label whose key has no text") {
    Texts game;
    TextKey::sRefuseMissing_ = true;
    CHECK(game.SpawnLabel("hi"));
    // The ":2:" is the line of SpawnLabel's markup that holds the label, so moving it to another
    // line changes this message.
    ExpectedError refusal(":2: there is no text with the key \"nothing\"");
    CHECK_THROWS(game.SpawnLabel("nothing"));
}

TEST_CASE("CSV cells and rows") {
    CsvSerialization csv;
    CHECK(csv.ParseLine(R"(a,"b, c" ,"d""e")") == CsvRow{"a", "b, c", "d\"e"});
    // A quote opens a quoted cell only at its very start. After a blank it is plain text, so the
    // comma splits the cell, and the comma at the end adds an empty one.
    CHECK(csv.ParseLine(R"(a, "b,c",)") == CsvRow{"a", "\"b", "c\"", ""});
    // Text between a closing quote and the next comma is lost. The last cell is not closed, and it
    // ends at the doubled quote.
    CHECK(csv.ParseLine(R"("a"lost,"open,x""y)") == CsvRow{"a", "open,x"});
    CHECK(csv.ParseLine(R"("open,,x)") == CsvRow{"\"open", "", "x"});

    const std::string_view table = "\n,x\nKEY,A,B\nshort,1\nlong,1,2,3\r\nshort,2";
    // Rows are fitted to the two columns of the header: "long" loses its third value, and "short"
    // gets its own key for the missing one. The later "short" row wins, and rows without a key are
    // passed over.
    CHECK(csv.Deserialize(table) == CsvTable{{"KEY", {"A", "B"}}, {"short", {"2", "short"}}, {"long", {"1", "2"}}});
    // As an array, a row may have an empty first cell, but the one-cell row and the blank line are
    // left out.
    CHECK(csv.DeserializeAsArray("a,b\nc\n\n,d") == std::vector<CsvRow>{{"a", "b"}, {"", "d"}});
}

TEST_CASE("the dialog table follows the saved language, and reads back what it writes") {
    Texts game;
    game.AddFile("Localizations/DialogLocalization.bytes", "KEY,English,JA\nline,Go,行\\nけ");
    Localizer::Language("JA");
    CHECK(DialogLocalizer::Get("line", false) == "行\nけ");
    Localizer::Language("English");
    // The dialogs took their language at the lookup above and keep it through this later change.
    CHECK(DialogLocalizer::Language() == "JA");

    CHECK_FALSE(DialogLocalizer::AddKeyWithoutWriting("line"));
    CHECK(DialogLocalizer::AddKeyWithoutWriting("new", "\"Yes\", sir"));
    // Adding a key does not write the file; this call does. The quotes and the comma of "new" must
    // be escaped in it, or reading it back would not give the same cell.
    DialogLocalizer::WritingFile();
    CsvTable read;
    DialogLocalizer::LoadData(FileUtility::Read("Resources/Localizations/DialogLocalization.csv"), read);
    CHECK(read.at("line")[1] == "行\nけ");
    CHECK(read.at("new")[0] == "\"Yes\", sir");
}

TEST_CASE("only tools read the CSV tables, where the first dynamic row of a key wins") {
    Texts game;
    game.AddFile("Assets/Localizations/Localization.bytes", "KEY,English\nhi,static\nown,static");
    game.AddFile("A.bytes", "KEY,English\nhi,first");
    game.AddFile("B.bytes", "KEY,English\nhi,second");
    Localizer::AddDynamicSources({"A", "B"});
    CHECK(Localizer::Get("hi") == "Hello</n>there");

    Localizer::BeginEditing();
    LogWatch repeats("**** AddDynamicSources Repeat Key ");
    Localizer::AddDynamicSources({"A", "B"});
    CHECK(repeats.Count() == 2);
    // "first" from A goes before both the static row and "second" from B.
    CHECK(Localizer::Get("hi") == "first");
    CHECK_FALSE(Localizer::AddKey("own"));
    // AddKey writes the file by itself, unlike the dialog table, and refuses a key such as "own"
    // that a static row already has.
    CHECK(Localizer::AddKey("new", "a, b"));
    CHECK(CsvSerialization().Deserialize(FileUtility::Read("Localizations/Localization.csv")).at("new")[0] == "a, b");
}

TEST_CASE("a list reads with the mark of its language between its parts, and a list of one part has none") {
    TestEngine game;
    game.AddFile("Localizations/Splitted/Header.bytes", "English\nJA\nAR\nRU\nTR\n");
    game.AddFile("Localizations/Splitted/Key.bytes", "Text_ListSeparator\nGrammar_ListLowercase\n");
    game.AddFile("Localizations/Splitted/English.bytes", ", \n\n");
    game.AddFile("Localizations/Splitted/JA.bytes", "、\n\n");
    game.AddFile("Localizations/Splitted/AR.bytes", "، \n\n");
    // A filled Grammar_ListLowercase turns the small letters on; where it is empty, as in English,
    // "Gems" keeps its capital.
    game.AddFile("Localizations/Splitted/RU.bytes", ", \nyes\n");
    game.AddFile("Localizations/Splitted/TR.bytes", ", \nevet\n");
    // Each part is kept whole, its spaces no-break ones, so that a line ends only at a mark. Russian and Turkish write
    // the goods after the first with a small letter, by their own rule ("I" is "ı" in Turkish), and a short form such
    // as "VIP" keeps its capitals.
    struct Case {
        std::string_view language;
        std::vector<std::string> parts;
        std::string_view expected;
    };
    const Case cases[] = {
        {"English", {"Gold x100", "Gems x20", "Keys x3"}, "Gold\u00A0x100, Gems\u00A0x20, Keys\u00A0x3"},
        {"JA", {"Gold x100", "Gems x20", "Keys x3"}, "Gold\u00A0x100、Gems\u00A0x20、Keys\u00A0x3"},
        {"AR", {"Gold x100", "Gems x20", "Keys x3"}, "Gold\u00A0x100، Gems\u00A0x20، Keys\u00A0x3"},
        {"RU", {"Золото x43000", "Самоцветы x100", "VIP x3"}, "Золото\u00A0x43000, самоцветы\u00A0x100, VIP\u00A0x3"},
        {"TR",
         {"Altın x100", "Işık kalkanı x2", "İksir x5"},
         "Altın\u00A0x100, ışık\u00A0kalkanı\u00A0x2, iksir\u00A0x5"},
    };
    for (const Case& each : cases) {
        CAPTURE(each.language);
        UseLanguage(each.language);
        CHECK(TextList(each.parts) == each.expected);
        // A single part only gets its no-break spaces: no mark, and no small letter, as that
        // starts with the second part.
        CHECK(TextList(std::span(each.parts).first(1)) == engine::KeptWhole(each.parts.front()));
    }
}
