#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/canvas/UiRect.h"
#include "support/client/TestGame.h"
#include "tables/Weapon.h"
#include "ui/widgets/text/EmojiText.h"

namespace {

struct ChatLine {
    ChatLine() {
        game.Start();
        text =
            game.Spawn(R"xml(<Node name="Line"><Canvas/><Node name="Text" size="600 80"><EmojiText/></Node></Node>)xml")
                ->FindDescendant("Text")
                ->GetComponent<EmojiText>();
    }
    static std::string Link(std::string_view weapon, int level) {
        return "[{\"equipType\":" + std::to_string(tables::Weapon::kTable.number) +
               ",\"equipIndex\":" + std::to_string(TestGame::Row(tables::Weapon::kTable, weapon)) +
               ",\"equipLv\":" + std::to_string(level) + ",\"suitIndex\":0}]";
    }

    TestGame game;
    Handle<EmojiText> text;
};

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
    for (const std::string& short_ : {Announcement({"202", "[Red Ace]"}), Announcement({"205"}), std::string("hello")})
        CHECK(EmojiText::GetAnnouncementText(short_) == short_);
}

TEST_CASE_FIXTURE(ChatLine, "a name in an announcement loses its brackets and becomes a link that leaves blanks out") {
    text->SetText(Announcement({"204", "[Red Ace]"}));
    CHECK(text->GetText() == "Red Ace has flown into the top ten!");
    REQUIRE(text->Hrefs().size() == 1);
    CHECK(text->Hrefs()[0].mIsName_);
    CHECK(text->Hrefs()[0].mStartIndex_ == 0);
    CHECK(text->Hrefs()[0].mEndIndex_ == 6);
    CHECK(text->isAnnouncement);
}

TEST_CASE_FIXTURE(ChatLine, "a name that also stands before its brackets is found by its brackets") {
    text->SetText("a [a]");
    CHECK(text->GetText() == "a a");
    REQUIRE(text->Hrefs().size() == 1);
    CHECK(text->Hrefs()[0].mStartIndex_ == 1);
    CHECK(text->Hrefs()[0].mEndIndex_ == 2);
}

TEST_CASE_FIXTURE(ChatLine, "positions count characters, not bytes") {
    text->SetText("飞行员 [王牌]");
    CHECK(text->GetText() == "飞行员 王牌");
    REQUIRE(text->Hrefs().size() == 1);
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
    CHECK(text->Hrefs().size() == 2);
    CHECK(text->HasRepeatEquipment(link.substr(1, link.size() - 2)));
    CHECK_FALSE(text->HasRepeatEquipment(Link("PulseRed", 1).substr(1)));
    CHECK_FALSE(text->HasRepeatEquipment("not json"));
}

TEST_CASE_FIXTURE(ChatLine, "only brace tags of exactly four characters count as emoji") {
    text->SetText("hi {ab12} {abc} {abcde} there");
    CHECK(text->mEmojiNum_ == 1);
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
    text->GetComponent<UiRect>()->SetWidth(70);
    text->SetText("[Red Ace] waves");
    game.Step(2);
    REQUIRE(text->Hrefs().size() == 1);
    CHECK(text->Hrefs()[0].mBoxesList_.size() == 2);
}
