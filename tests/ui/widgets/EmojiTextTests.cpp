/*
 * Tests chat text that expands announcements, turns bracketed names and equipment data into links,
 * replaces emoji tags with pictures, and outlines links. Setting a text updates the visible
 * string, the links and the emoji list at once, while link boxes and pictures are checked after
 * some frames. Link and emoji positions count visible characters without blanks, which lets them
 * serve as positions in the drawn mesh, where each character takes six vertices. The chat
 * manager's helpers for finding tags and counting lines are checked too.
 */
#include <doctest/doctest.h>

#include "chat/VTChatManager.h"
#include "data/chat/VTChatEmojiData.h"
#include "data/equipment/BaseEquipmentData.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/graphics/Image.h"
#include "support/Screenshot.h"
#include "support/game/TestGame.h"
#include "tables/ChatEmoji.h"
#include "tables/Weapon.h"
#include "ui/widgets/text/EmojiText.h"
#include "ui/widgets/text/OutLineEx.h"

namespace {

struct ChatLine {
    ChatLine() {
        game.Start();
        text = game.Spawn(R"xml(<Node name="Line"><Canvas/>
                    <Node name="Text" size="600 80"><EmojiText/><OutLineEx effectColor="#0B1026"/></Node></Node>)xml")
                   ->FindDescendant("Text")
                   ->GetComponent<EmojiText>();
    }
    /// The tag of an emoji, as a line holds it.
    static std::string Tag(int row) { return Cell(tables::ChatEmoji::Tag, row); }
    // Builds an equipment link as chat carries it: one JSON object inside square brackets. Calls
    // that take the bare object strip the first and last character.
    static std::string Link(std::string_view weapon, int level) {
        return "[{\"equipType\":" + std::to_string(tables::Weapon::kTable.number) +
               ",\"equipIndex\":" + std::to_string(TestGame::Row(tables::Weapon::kTable, weapon)) +
               ",\"equipLv\":" + std::to_string(level) + ",\"suitIndex\":0}]";
    }

    TestGame game;
    Handle<EmojiText> text;
};

// Joins the announcement's number and its arguments with the separator that the expansion splits
// on.
std::string Announcement(std::initializer_list<std::string_view> parts) {
    return Join(std::vector<std::string>(parts.begin(), parts.end()), "_t123456789t_");
}

}  // namespace

TEST_CASE("a numbered announcement is expanded, and one that lacks its arguments is shown as it came") {
    TestGame game;
    CHECK(EmojiText::GetAnnouncementText(Announcement({"204", "[Red Ace]"})) ==
          "[Red Ace] has flown into the top ten!");
    CHECK(EmojiText::GetAnnouncementText(Announcement({"202", "[Red Ace]", "[sword]"})) ==
          "[Red Ace] has forged [sword]!");
    // Number 202 needs two arguments and gets one, 205 gets none, and "hello" is no announcement.
    // Each must come back unchanged, not half filled in.
    for (const std::string& short_ : {Announcement({"202", "[Red Ace]"}), Announcement({"205"}), std::string("hello")})
        CHECK(EmojiText::GetAnnouncementText(short_) == short_);
}

TEST_CASE_FIXTURE(ChatLine, "a name in an announcement loses its brackets and becomes a link that leaves blanks out") {
    text->SetText(Announcement({"204", "[Red Ace]"}));
    CHECK(text->GetText() == "Red Ace has flown into the top ten!");
    REQUIRE(text->Hrefs().size() == 1);
    CHECK(text->Hrefs()[0].mIsName_);
    CHECK(text->Hrefs()[0].mStartIndex_ == 0);
    // "Red Ace" has seven characters, but its blank is not counted, so the link covers 0 up to but
    // not including 6.
    CHECK(text->Hrefs()[0].mEndIndex_ == 6);
    CHECK(text->isAnnouncement);
}

TEST_CASE_FIXTURE(ChatLine, "a name that also stands before its brackets is found by its brackets") {
    text->SetText("a [a]");
    CHECK(text->GetText() == "a a");
    REQUIRE(text->Hrefs().size() == 1);
    // The visible text is "a a", or "aa" without the blank, and the link is the second letter,
    // from 1 to 2. A plain search for the name would stop at the first letter and give 0.
    CHECK(text->Hrefs()[0].mStartIndex_ == 1);
    CHECK(text->Hrefs()[0].mEndIndex_ == 2);
}

TEST_CASE_FIXTURE(ChatLine, "positions count characters, not bytes") {
    text->SetText("飞行员 [王牌]");
    CHECK(text->GetText() == "飞行员 王牌");
    REQUIRE(text->Hrefs().size() == 1);
    // Three characters stand before the name and the name has two, so the range is 3 to 5. Counted
    // in UTF-8 bytes it would be 9 to 15.
    CHECK(text->Hrefs()[0].mStartIndex_ == 3);
    CHECK(text->Hrefs()[0].mEndIndex_ == 5);
}

TEST_CASE_FIXTURE(ChatLine, "an equipment link shows the piece's name and knows the piece is linked") {
    const std::string link = Link("PulseBlue", 4);
    text->SetText("look " + link + " and " + link);
    const auto piece = EmojiText::GetEquipByJson(link.substr(1, link.size() - 2));
    REQUIRE(piece);
    CHECK(text->GetText() == Format("look [{0}] and [{0}]", piece->mName_()));
    CHECK(text->mIsEquipmentMsg_);
    // The same piece linked twice makes two links, one for each place in the text.
    CHECK(text->Hrefs().size() == 2);
    CHECK(text->HasRepeatEquipment(link.substr(1, link.size() - 2)));
    CHECK_FALSE(text->HasRepeatEquipment(Link("PulseRed", 1).substr(1)));
    CHECK_FALSE(text->HasRepeatEquipment("not json"));
}

TEST_CASE_FIXTURE(ChatLine, "only brace tags of exactly four characters count as emoji") {
    text->SetText("hi {ab12} {abc} {abcde} there");
    // The count goes by the shape of the tag alone: {ab12} has four characters between its braces,
    // the others three and five.
    CHECK(text->mEmojiNum_ == 1);
    // With links switched off, the brackets are ordinary text and must stay visible.
    text->mIsUseHref_ = false;
    text->SetText("[Red Ace] {wave}");
    CHECK(text->GetText() == "[Red Ace] {wave}");
    CHECK(text->Hrefs().empty());
}

TEST_CASE_FIXTURE(ChatLine, "a link is covered by one box for each line that it spans") {
    text->SetText("[Red Ace] waves");
    game.Step(2);
    REQUIRE(text->Hrefs().size() == 1);
    CHECK(text->Hrefs()[0].mBoxesList_.size() == 1);
    // At a width of 70 the name breaks at its blank, so "Red" and "Ace" stand on two lines and
    // need a box each. The text is set again so that the link is built anew for the new width.
    text->GetComponent<UiRect>()->SetWidth(70);
    text->SetText("[Red Ace] waves");
    game.Step(2);
    REQUIRE(text->Hrefs().size() == 1);
    CHECK(text->Hrefs()[0].mBoxesList_.size() == 2);
}

TEST_CASE("an emoji is found by its whole tag, and a text's lines are its breaks and its width by bubbles") {
    TestGame game;
    game.Start();
    CHECK(VTChatManager::SearchTargetStrIsEmojiStr(Cell(tables::ChatEmoji::Tag, 7)) == 7);
    // An empty text, a tag in no row, a tag without its closing brace and one without braces at
    // all: none may match part of a real tag.
    for (const std::string unknown : {"", "{zzzz}", "{:sm:", ":sm:"})
        CHECK(VTChatManager::SearchTargetStrIsEmojiStr(unknown) == -1);
    // The row count is one past the last valid index, so the lookup must answer null there.
    CHECK(VTChatManager::GetVTChatRunningData().GetEmojiDataByIndex(RowCount(tables::ChatEmoji::kTable)) == nullptr);

    CHECK(VTChatManager::SubstringCount("a b  c", " ") == 3);
    // Matches do not overlap: "aaaa" holds "aa" twice, not three times. An empty search text
    // counts as zero.
    CHECK(VTChatManager::SubstringCount("aaaa", "aa") == 2);
    CHECK(VTChatManager::SubstringCount("abc", "") == 0);

    const Handle<Text> bubble = game.Spawn(R"xml(<Node><Canvas/><Node name="T" size="320 80"><Text/></Node></Node>)xml")
                                    ->FindDescendant("T")
                                    ->GetComponent<Text>();
    const std::string word = "Wing";
    // Words are added until the line is wider than 650, more than two bubbles of 320, so rounding
    // up gives at least three. A width of 660, for example, is 2.06 bubbles and counts as 3; with
    // the two line breaks the answer is 5.
    std::string wide;
    while (bubble->PreferredWidthOf(wide) <= 650.f) wide += word;
    const int bubbles = static_cast<int>(std::ceil(bubble->PreferredWidthOf("a\nb\n" + wide) / 320.f));
    CHECK(bubbles >= 3);
    CHECK(VTChatManager::GetLinesByText(*bubble, "a\nb\n" + wide) == 2 + bubbles);
    CHECK(VTChatManager::GetLinesByText(*bubble, "hi") == 1);
}

TEST_CASE_FIXTURE(ChatLine, "an emoji tag becomes one placeholder, and the emoji's picture is laid over it") {
    text->SetText("hi " + Tag(7) + " there {zzzz}");
    CHECK(text->GetText() == "hi \u2001 there {zzzz}");
    // The unknown {zzzz} has the right shape and is counted, but it stays as text and gets no
    // entry in the emoji list.
    CHECK(text->mEmojiNum_ == 2);
    REQUIRE(text->Emojis().size() == 1);
    // Without the blank, "hi" takes positions 0 and 1, so the placeholder is at 2.
    CHECK(text->Emojis()[0].mPosIndex_ == 2);
    CHECK(text->Emojis()[0].mId_ == 7);
    game.Step(3);
    const Handle<Node> picture = text->GetNode().FindDescendant("emoji_7");
    REQUIRE(picture);
    const Handle<Image> image = picture->GetComponent<Image>();
    CHECK(image->GetSprite());
    const int size = static_cast<int>(text->FontSize());
    CHECK(UiRect::Of(*picture).Size() == Vec2(static_cast<float>(size + 10)));
    // Six vertices for each drawn character put the start of the third one, the placeholder, at
    // index 12.
    const Vec3 vertex = text->GetMesh().TriangleStream()[12].position;
    // The picture stands half its size right of the vertex and a quarter above it, in whole pixels.
    const int right = size / 2, up = size / 4;
    CHECK(picture->LocalPosition() ==
          Vec3(vertex.x + static_cast<float>(right), vertex.y + static_cast<float>(up), 0.f));

    std::string every = "all:";
    for (int row = 0; row < RowCount(tables::ChatEmoji::kTable); ++row) every += Tag(row);
    text->SetText(every);
    game.Step(3);
    // One picture for each row of the table shows that every tag in it was recognised and that the
    // pictures of the text before were not left behind.
    CHECK(text->GetNode().Children().size() == RowCount(tables::ChatEmoji::kTable));
    Screenshot().Keep("EmojiTextEmoji");

    text->SetText("no emoji now");
    game.Step(2);
    CHECK(text->GetNode().Children().empty());
}

TEST_CASE_FIXTURE(ChatLine, "a line given its text again while hidden has its emoji's picture back when shown") {
    // Without links' outlines, whose clearing would build it again anyway.
    const Handle<Node> plain =
        game.Spawn(R"xml(<Node><Canvas/><Node name="Plain" size="600 80"><EmojiText/></Node></Node>)xml")
            ->FindDescendant("Plain");
    const Handle<EmojiText> plainText = plain->GetComponent<EmojiText>();
    const std::string line = "hi " + Tag(7);
    plainText->SetText(line);
    game.Step(3);
    plain->SetActive(false);
    // Setting the text while the node is inactive drops the old picture, and none may appear until
    // the node is shown. Showing it again has to build the picture without another SetText.
    plainText->SetText(line);
    game.Step();
    CHECK(plain->Children().empty());
    plain->SetActive(true);
    game.Step(3);
    CHECK(plain->FindDescendant("emoji_7"));
}

TEST_CASE_FIXTURE(ChatLine, "one's own line keeps right until it needs a second line") {
    text->mIsMe_ = true;
    text->SetText("hi");
    CHECK(text->Align() == TextAlign::eRight);
    text->SetText("a line that is a good deal wider than one chat bubble can hold");
    // The switch to left happens inside SetText, from the measured width, so no frame is needed
    // before this check.
    CHECK(text->Align() == TextAlign::eLeft);
}

TEST_CASE_FIXTURE(ChatLine, "a link is outlined in its colour, and a new text takes the outline away") {
    text->SetText("[Red Ace] waves");
    game.Step(2);
    const Handle<OutLineEx> outline = text->GetComponent<OutLineEx>();
    CHECK(outline->IsEnabled());
    REQUIRE(outline->Ranges().size() == 1);
    CHECK(outline->Ranges()[0] == Vec2(0.f, 6.f));
    // Six drawn characters, each drawn again in the link's green and four times shifted into the dark outline.
    const std::vector<Vertex> stream = text->GetMesh().TriangleStream();
    // The visible text without its blanks is "RedAcewaves", eleven characters of six vertices
    // each. A longer stream proves that outline vertices were added.
    const size_t plain = size_t{6} * 11;
    REQUIRE(stream.size() > plain);
    const Color green = Color::FromBytes(0x12, 0xF0, 0x12);
    // Later vertices are drawn over earlier ones, so the green copy has to end the stream and the
    // dark shifted ones have to come before it.
    CHECK(stream.back().color == green);
    CHECK(stream.front().color.r == doctest::Approx(0x0B / 255.f));
    Screenshot().Keep("EmojiTextLink");

    text->SetText("plain words");
    CHECK_FALSE(outline->IsEnabled());
    CHECK(outline->Ranges().empty());
}

TEST_CASE("an outline pass reworks the copies of the one before, and leaves out a range that is not drawn") {
    TestEngine engine;
    engine.Start();
    const Handle<Text> label =
        engine
            .Spawn(R"xml(<Node><Canvas/><Node name="T" size="400 80"><Text text="abc"/><OutLineEx/></Node></Node>)xml")
            ->FindDescendant("T")
            ->GetComponent<Text>();
    const Handle<OutLineEx> outline = label->GetComponent<OutLineEx>();
    outline->SetEffectDistance(Vec2(2.f, 1.f));
    const std::vector<Vertex> before = label->GetMesh().TriangleStream();
    REQUIRE(before.size() == 18);
    outline->AddOutlineDataByIndex(0, 1, kWhite);
    // The label has only characters 0 to 2, so a range reaching to 20 is not drawn and must add no
    // vertices. The total below counts the first range alone.
    outline->AddOutlineDataByIndex(2, 20, kWhite);
    const std::vector<Vertex> after = label->GetMesh().TriangleStream();
    // 18, then 6 copies, then three passes of twelve each.
    CHECK(after.size() == 18 + 6 + 3 * 12);
    // The originals of the first letter take the first shift, the second letter at index 6 stays
    // put, and the copy at 18 takes the shift with the vertical part reversed. The last vertex is
    // back at the letter's own place, in the colour of the range.
    CHECK(after[0].position == before[0].position + Vec3(2.f, 1.f, 0.f));
    CHECK(after[6].position == before[6].position);
    CHECK(after[18].position == before[0].position + Vec3(2.f, -1.f, 0.f));
    CHECK(after.back().position == before[5].position);
    CHECK(after.back().color == kWhite);
}
