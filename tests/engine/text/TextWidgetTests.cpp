/*
 * Runs labels and input fields in a small engine, feeds them text, keys and taps, and reads back
 * the text, layout, mesh or number of shapings. SpawnText gives a label under a canvas of its own,
 * while a Typist brings a field that already has the focus. A label's new text has been shaped
 * once a frame is stepped, so the tests step before they look at a layout or a count. The shaping
 * count belongs to the shared FontLibrary, so it is compared with a value taken just before, never
 * with a fixed number.
 */
#include <doctest/doctest.h>

#include "engine/input/InputFeed.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/text/InputField.h"
#include "engine/ui/text/Text.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// The fields are an argument and not part of the pattern, so braces inside them, as in "Wave
// {0}/{1}", reach the label as they are.
Handle<Text> SpawnText(TestEngine& game, std::string_view fields) {
    const std::string xml = Format(R"(<Node><Canvas/><Node><UiRect size="400 100"/><Text {0}/></Node></Node>)", fields);
    return game.Spawn(xml)->GetComponentInChildren<Text>();
}

/// An input field in the middle of the screen, already tapped.
struct Typist {
    // The field finds its label and placeholder by node name, so "Value" and "Hint" must match the
    // names of the two children.
    explicit Typist(std::string_view fields) {
        field = game.Spawn(Format(R"(
            <Node><Canvas/>
              <Node><UiRect size="200 80"/><Image/><InputField label="Value" placeholder="Hint" {0}/>
                <Node name="Value"><UiRect anchor="stretch"/><Text align="eLeft"/></Node>
                <Node name="Hint"/>
              </Node>
            </Node>)",
                                  fields))
                    ->GetComponentInChildren<InputField>();
        // The listener holds this, so a Typist has to stay where it was built.
        field->OnEndEdit.Add([this](const std::string& text) { ended.push_back(text); });
        game.Step();
        Tap({360, 640});
    }

    void Tap(Vec2 point) {
        InputFeed::MouseDown(point);
        InputFeed::MouseUp(point);
        game.Step(3);
    }
    void Type(std::string text) {
        InputFeed::Type(std::move(text));
        game.Step();
    }
    // Each key goes down and up and gets two frames before the next, so a list acts as separate
    // strokes in order: a cut is done before the paste that follows it.
    void Press(std::initializer_list<Key> keys) {
        for (const Key key : keys) {
            InputFeed::KeyDown(key);
            InputFeed::KeyUp(key);
            game.Step(2);
        }
    }

    // Declared before the game and so destroyed after it: a listener called while the game is torn
    // down still finds the vector.
    std::vector<std::string> ended;
    TestEngine game;
    Handle<InputField> field;
};

}  // namespace

TEST_CASE("a label keeps its prefab's text as the pattern, in its copies too") {
    TestEngine game;
    const Handle<Text> text = SpawnText(game, R"(text="Wave {0}/{1}")");
    // Neither a plain text nor an earlier result may replace the pattern, or the later Format
    // calls would find no {0} to fill.
    text->SetText("soon");
    text->Format(1, 5);
    text->Format(2, 5);
    CHECK(text->GetText() == "Wave 2/5");

    const Handle<Text> copy = Instantiate(text->GetNode())->GetComponent<Text>();
    copy->Format(3, 5);
    CHECK(copy->GetText() == "Wave 3/5");
}

TEST_CASE("a label shapes again only when its text changes") {
    TestEngine game;
    const Handle<Text> text = SpawnText(game, R"(text="Score")");
    game.Step();
    const int shaped = Use<FontLibrary>().ShapedCount();
    text->SetText("Score");
    text->SetAlpha(0.5f);
    // Too narrow for the word at its full size, so the label has to pick a smaller font size, and
    // must do so from the shaping it already has.
    text->GetRect().SetWidth(60);
    game.Step(5);
    CHECK(text->Layout().fontSize < 28);
    CHECK(Use<FontLibrary>().ShapedCount() == shaped);

    text->SetText("Best");
    game.Step(5);
    CHECK(Use<FontLibrary>().ShapedCount() == shaped + 1);
}

TEST_CASE("a text that another label shaped a moment ago is not shaped again, unless it is read otherwise") {
    TestEngine game;
    const Handle<Text> measure = SpawnText(game, R"(text="")");
    const Handle<Text> shown = SpawnText(game, R"(text="" size="40")");
    const Handle<Text> plain = SpawnText(game, R"(text="")");
    plain->SetRichText(false);
    // Lets the three empty labels settle first, so that nothing of theirs falls into the counts
    // below.
    game.Step();
    const auto shapedCount = [] { return Use<FontLibrary>().ShapedCount(); };
    const int before = shapedCount();
    const float width = measure->PreferredWidthOf("hello <b>there</b>");
    CHECK(shapedCount() == before + 1);
    // This label has another font size than the one that measured, so the shaping is shared across
    // sizes. With the tags taken out, 5 + 1 + 5 = 11 characters are left; read as plain text, the
    // tags add 3 and 4 to make 18.
    shown->SetText("hello <b>there</b>");
    game.Step();
    CHECK(shapedCount() == before + 1);
    CHECK(shown->Layout().characters.size() == 11);
    CHECK(measure->PreferredWidthOf("hello <b>there</b>") == width);

    // Read as plain text, or after the language changed, it is shaped anew.
    plain->SetText("hello <b>there</b>");
    game.Step();
    CHECK(shapedCount() == before + 2);
    CHECK(plain->Layout().characters.size() == 18);
    Use<FontLibrary>().SetLanguage("ja");
    std::ignore = measure->PreferredWidthOf("hello <b>there</b>");
    CHECK(shapedCount() == before + 3);
}

TEST_CASE("a label takes a text shaped ahead without shaping it again, unless its tags have changed meanwhile") {
    TestEngine game;
    const Handle<Text> text = SpawnText(game, R"(text="Score")");
    game.Step();
    const auto shapedCount = [] { return Use<FontLibrary>().ShapedCount(); };
    text->ShapeAhead("Fire Missile");
    // The second text shaped ahead is the one used below. The count is taken after both calls, so
    // it leaves open when they shape and shows just that SetText adds nothing.
    text->ShapeAhead("Ice Missile");
    const int shaped = shapedCount();
    text->SetText("Ice Missile");
    game.Step();
    CHECK(shapedCount() == shaped);
    CHECK(text->Layout().characters.size() == 11);

    text->ShapeAhead("<b>x</b>");
    text->SetRichText(false);
    // This step gets the shaping that the switch itself may cause out of the way, so that the one
    // counted next belongs to the new text.
    game.Step();
    const int plain = shapedCount();
    text->SetText("<b>x</b>");
    game.Step();
    CHECK(shapedCount() == plain + 1);
    CHECK(text->Layout().characters.size() == 8);
}

TEST_CASE("each character but the space has six vertices, and a placeholder's lie at its place") {
    TestEngine game;
    const Handle<Text> text = SpawnText(game, R"(align="eLeft")");
    // The characters are f, i, space, U+2001, space, x, line break and y. Without the two spaces
    // six remain, the line break among them, so the vertices of i start at 6, the placeholder's at
    // 12, those of x at 18 and those of y at 30.
    text->SetText("<color=red>fi</color> \u2001 x\ny");
    const std::vector<Vertex> stream = text->GetMesh().TriangleStream();
    REQUIRE(stream.size() == 6 * 6);
    CHECK(stream[6].color == Color{1, 0, 0, 1});
    CHECK(Vec2(stream[12].position) == text->Layout().characters[3].origin);
    CHECK(stream[18].position.x > stream[12].position.x + text->FontSize());
    CHECK(stream[30].position.y < stream[18].position.y);
}

TEST_CASE("an input field edits by characters, with the clipboard, until a tap lands elsewhere") {
    Typist typist("");
    typist.Type("Ac战é");
    CHECK_FALSE(typist.field->GetNode().Find("Hint")->IsActive());
    // Backspace takes the é, two bytes long, as one character and leaves "Ac战"; two steps left put
    // the caret behind the A. The b then goes in before the c, which Delete removes.
    typist.Press({Key::eBackspace, Key::eLeft, Key::eLeft});
    typist.Type("b");
    typist.Press({Key::eDelete});
    CHECK(typist.field->GetText() == "Ab战");

    // The cut empties the field and the two pastes double the text. Delete at the end has nothing
    // to remove and must change nothing.
    typist.Press({Key::eSelectAll, Key::eCut, Key::ePaste, Key::ePaste, Key::eEnd, Key::eDelete});
    typist.Tap({10, 10});
    typist.Type("lost");
    CHECK(typist.ended == std::vector<std::string>{"Ab战Ab战"});
    CHECK(typist.field->GetLabel()->GetText() == "Ab战Ab战");
}

TEST_CASE("an input field admits only what its content, limit and filter allow") {
    // The limit counts a character beyond U+FFFF as two: of the 4 allowed, a takes one, U+20B9F
    // two and b the last, so c is refused. An integer takes a minus at its start and nowhere else.
    const struct {
        std::string_view fields, typed, kept;
    } cases[] = {
        {R"(content="eInteger")", "-1a-2.3", "-123"},
        {R"(characterLimit="4")", "a\U00020B9Fbc", "a\U00020B9Fb"},
        {"", "a\n<b\t", "ab"},
        // No font has the emoji, which would show as an empty box.
        {"", "a\U0001F600b\u200Dc", "ab\u200Dc"},
        {R"(content="eLines")", "a\nb", "a\nb"},
    };
    for (const auto& [fields, typed, kept] : cases) {
        Typist typist(fields);
        typist.field->SetCharacterFilter([](const std::string&, char32_t character) { return character != U'<'; });
        typist.Type(std::string(typed));
        CHECK(typist.field->GetText() == kept);
    }
}

TEST_CASE("a long text scrolls with the caret") {
    for (const std::string_view fields : {"", R"(content="eLines")"}) {
        Typist typist(fields);
        const Handle<Text> label = typist.field->GetLabel();
        typist.Type("first of many many many many many words and last");
        // The label holds just the stretch of text around the caret, which is why it can end with
        // the last word and still not overflow.
        CHECK(label->GetText().ends_with("last"));
        CHECK_FALSE(label->Overflows());
        typist.Press({Key::eHome});
        CHECK(label->GetText().starts_with("first"));
    }
}
