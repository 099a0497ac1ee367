/*
 * Feeds hand-made messages to the chat's line cells and checks which nodes they show, what their
 * text says and where they lie on the screen. Cells puts another player's cell and the player's
 * own into one window and gives them one line after another, so each Init must also undo what the
 * line before switched on. TappedLines runs against a scripted server and shows one cell at a
 * time, because its taps need true screen positions and a profile needs an answer. Layout is read
 * after the game has stepped, since the rectangles and link boxes depend on the new text.
 */
#include <doctest/doctest.h>

#include "chat/VTChatManager.h"
#include "chat/VantorChatService.h"
#include "engine/core/base/Strings.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/canvas/UiRect.h"
#include "game/session/Calendar.h"
#include "net/NetSettings.h"
#include "net/http/BackEndEnvelope.h"
#include "net/http/HTTPSendClient.h"
#include "ops/OpsRig.h"
#include "protocol/common/Profile.pb.h"
#include "protocol/http/Profile.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Account.pb.h"
#include "support/Gestures.h"
#include "support/TestHttpServer.h"
#include "support/game/NewPlayer.h"
#include "support/ui/WindowCheck.h"
#include "tables/Weapon.h"
#include "ui/chat/ChatDialogCells.h"
#include "ui/chat/UI_Chat_Channel.h"
#include "ui/hangar/UI_Equip_Popup.h"
#include "ui/menu/profile/UI_PlayerInfo.h"
#include "ui/widgets/text/EmojiText.h"

namespace {

/// Another player's line and the player's own, as the list makes them.
struct Cells : NewPlayer {
    // Both handles are found by the names given to the includes, so they can be taken only once
    // the window is spawned.
    Cells() {
        Start();
        Spawn(R"xml(
<Node name="Window"><Canvas/>
  <Include path="Cells/Chat/ChatDialog_Others" name="Theirs"/>
  <Include path="Cells/Chat/ChatDialog_Oneself" name="Mine"/>
</Node>)xml");
        theirs = Scenes::Find("Theirs")->GetComponent<ChatDialog_OthersSAComponent>();
        mine = Scenes::Find("Mine")->GetComponent<ChatDialog_OneselfSAComponent>();
        Step();
    }
    // Builds a message whose sender is the same uuid in the user info and in the chat message. The
    // uuid is read back from the line, not from the parameter, which has been moved from by then.
    static VantorMqttMsg Line(std::string content, SimpleUserInfo sender = {.uuid = "u1", .nameStr = "Ace"}) {
        VantorMqttMsg line;
        line.simpleUserInfo = std::move(sender);
        line.mqttMsg.set_sender(line.simpleUserInfo.uuid);
        line.mqttMsg.set_content(std::move(content));
        // A time in seconds; the test of SendTimeText below uses the same moment.
        line.mqttMsg.set_sendat(1'772'460'000);
        return line;
    }
    // Asks the node's own switch, not its parents', and counts an empty handle as not shown.
    static bool Shown(const Handle<Node>& node) { return node && node->IsActiveSelf(); }

    Handle<ChatDialog_OthersSAComponent> theirs;
    Handle<ChatDialog_OneselfSAComponent> mine;
};

}  // namespace

TEST_CASE("a line's time reads the same sent in seconds or in milliseconds, and now when it is neither") {
    NewPlayer game;
    // The second number is the first times 1000, so both name one moment and must give one text.
    CHECK(ChatDialogCell::SendTimeText(1'772'460'000) == ChatDialogCell::SendTimeText(1'772'460'000'000));
    // A negative number is no time in either unit, so the text must equal that of the current time
    // stamp.
    CHECK(ChatDialogCell::SendTimeText(-5) == ChatDialogCell::SendTimeText(Calendar::GetTimeStamp(false)));
}

TEST_CASE_FIXTURE(Cells, "an invitation shows its stake's currency and a join button, a broken one an empty bubble") {
    // The content of an invitation is the tag, a bar and then the JSON.
    const auto invitation = [](const std::string& json) { return VTChatManager::mChatPvpTag_ + "|" + json; };
    // Cost type 0 shows the coin, 1 the gem and 2 neither, while the bubble and the join button
    // stay in all three. The one cell serves each row, so going from 0 to 1 also checks that the
    // coin goes out again.
    for (const auto& [json, coin, gem] : {std::tuple{R"({"roomId":4,"costType":0,"costNum":5000})", true, false},
                                          std::tuple{R"({"roomId":4,"costType":1,"costNum":100})", false, true},
                                          std::tuple{R"({"roomId":4,"costType":2,"costNum":100})", false, false}}) {
        CAPTURE(json);
        theirs->Init(Line(invitation(json)));
        CHECK(Shown(theirs->Bg_Pvp));
        CHECK(Shown(theirs->Icon_Coin) == coin);
        CHECK(Shown(theirs->Icon_Gem) == gem);
        CHECK(Shown(Handle<Node>(&theirs->Btn_Pvp->GetNode())));
        CHECK_FALSE(Shown(Handle<Node>(&theirs->Btn_Translation->GetNode())));
    }
    // Without costNum the invitation cannot be used: the cell falls back to the plain dialog
    // bubble with no text. The join button was on for the invitation before, so it has to be
    // switched off here.
    theirs->Init(Line(invitation(R"({"roomId":4,"costType":0})")));
    CHECK_FALSE(Shown(theirs->Bg_Pvp));
    CHECK(Shown(theirs->Bg_Dialog));
    CHECK(theirs->Text_Dialog->GetText().empty());
    CHECK_FALSE(Shown(Handle<Node>(&theirs->Btn_Pvp->GetNode())));

    // The own invitation shows only its caption: its bubble ends under it, where the other's holds the join button.
    mine->Init(Line(invitation(R"({"roomId":4,"costType":0,"costNum":5000})")));
    // The other's cell still holds the broken invitation, so it gets a good one before its bubble
    // is measured.
    theirs->Init(Line(invitation(R"({"roomId":4,"costType":0,"costNum":5000})")));
    Step();
    CHECK(Shown(mine->Bg_Pvp));
    const auto rect = [](const Node& node) { return node.GetComponent<UiRect>()->ScreenRect(); };
    // Edges may touch, since all four comparisons allow equality.
    const auto holds = [](const Rect& outer, const Rect& inner) {
        return outer.x <= inner.x && outer.y <= inner.y && inner.Max().x <= outer.Max().x &&
               inner.Max().y <= outer.Max().y;
    };
    const Rect bubble = rect(*mine->Bg_Pvp), caption = rect(*mine->Text_Pvp);
    CHECK(holds(bubble, caption));
    // Holding the caption is not enough, as a bubble with empty room below would hold it too. This
    // bounds the height from above: with a caption 30 high the bubble may be at most 54.
    CHECK(bubble.height <= caption.height + 24);
    CHECK(holds(rect(*theirs->Bg_Pvp), rect(theirs->Btn_Pvp->GetNode())));
    // An invitation and a pay gift both give 5, whatever follows the bar: here empty braces and a
    // bare 9. The bar alone does not make a line special, as the last check shows with 0.
    CHECK(UI_Chat_Channel::CheckHasSpecialContent(invitation("{}")) == 5);
    CHECK(UI_Chat_Channel::CheckHasSpecialContent(VTChatManager::mPayMoneyGiftCode_ + "|9") == 5);
    CHECK(UI_Chat_Channel::CheckHasSpecialContent("hello|there") == 0);
}

TEST_CASE_FIXTURE(Cells, "a plain line may be translated, a gift, a link or a blank may not") {
    theirs->Init(Line("hello"));
    CHECK(Shown(Handle<Node>(&theirs->Btn_Translation->GetNode())));
    // The plain line before left the translate button on, so the gift must hide it and not merely
    // leave it alone.
    theirs->Init(Line(VTChatManager::mLuckyGiftCode_ + "|7"));
    CHECK(Shown(Handle<Node>(&theirs->Bg_ChatGift->GetNode())));
    CHECK(Shown(theirs->Text_ChatGift_OuHuang));
    CHECK_FALSE(Shown(Handle<Node>(&theirs->Btn_Translation->GetNode())));
    // Three spaces are a text, but one with nothing to translate.
    theirs->Init(Line("   "));
    CHECK_FALSE(Shown(Handle<Node>(&theirs->Btn_Translation->GetNode())));

    // The button stands clear of the bubble's end, level with its top, however long the line.
    theirs->Init(Line("After I finish the Cloud Sea boss, and the one after it, and the next one too, I am in."));
    Step();
    const Rect bubble = theirs->Bg_Dialog->GetComponent<UiRect>()->ScreenRect();
    const Rect button = theirs->Btn_Translation->GetNode().GetComponent<UiRect>()->ScreenRect();
    // At least 8 units must lie between the bubble's right edge and the button.
    CHECK(button.x >= bubble.Max().x + 8);
    // The larger of a rectangle's two y values is its top, whichever way its height is signed: a y
    // of 100 with a height of -40 ends at 60, and 100 is compared.
    CHECK(std::max(button.y, button.Max().y) == doctest::Approx(std::max(bubble.y, bubble.Max().y)));
}

TEST_CASE_FIXTURE(Cells, "a translated line loses one space after each slash, and keeps the rest") {
    TestHttpServer server;
    // Runs when a request comes in, which is after the click below, so the key and the address are
    // already set by then. The reply is serialised first and encrypted as a whole.
    const auto translate = [](const httplib::Request&, httplib::Response& answer) {
        RespTranslate reply;
        reply.set_success(true);
        reply.set_translatedtext("a/ b/  c /d");
        answer.set_content(HTTPSendClient::Encrypt(reply.SerializeAsString()), "text/plain");
    };
    // Any path is answered for both PUT and POST, so the test does not depend on how the
    // translation is asked for.
    server.Put(".*", translate).Post(".*", translate);
    server.Start();
    NetSettings::Current() = {
        .httpRoot = server.Url(), .httpKey = "0123456789abcdef0123456789abcdef", .httpIv = "1234567890123456"};
    theirs->Init(Line("x/ y"));
    theirs->Btn_Translation->OnClick();
    // The answer comes while the game runs, so the test waits for the text to change and stops
    // here if it does not.
    REQUIRE(RunUntil([&] { return theirs->Text_Dialog->GetText() != "x/ y"; }, 30));
    // In the server's text the single space after the first slash goes, one of the two after the
    // second slash stays, and the space before the last slash is kept because it follows no slash.
    CHECK(theirs->Text_Dialog->GetText() == "a/b/ c /d");
}

TEST_CASE_FIXTURE(Cells, "the sender's month card picks the frame and name, and an officer has a look of their own") {
    // Month card 2 stands for the gold frame and name, and sex index 1 for the female icon.
    theirs->Init(Line("hi", {.uuid = "u1", .nameStr = "Ace", .sexIndex = 1, .monthCardIndex = 2}));
    CHECK(Shown(theirs->Bg_Avatar_Gold));
    CHECK_FALSE(Shown(theirs->Bg_Avatar_Nomal));
    CHECK(Shown(Handle<Node>(&theirs->Text_Name_Gold->GetNode())));
    CHECK(Shown(theirs->Icon_Chat_Gender_Female));
    // Card 4 has none of the four frames, so the gold one from the line before must go out as
    // well.
    theirs->Init(Line("hi", {.uuid = "u1", .nameStr = "Ace", .monthCardIndex = 4}));
    for (const auto* frame :
         {&theirs->Bg_Avatar_Nomal, &theirs->Bg_Avatar_Silver, &theirs->Bg_Avatar_Gold, &theirs->Bg_Avatar_Super})
        CHECK_FALSE(Shown(*frame));

    // The sender is the first officer in the cache's own list, so the cell meets an id that it
    // knows as one.
    theirs->Init(Line("mind the storm", SimpleUserInfoCache::AdminInfo(SimpleUserInfoCache::_gmList[0]).value()));
    CHECK(Shown(theirs->Icon_GM));
    CHECK(Shown(Handle<Node>(&theirs->Text_Name_GM->GetNode())));
    CHECK_FALSE(Shown(Handle<Node>(&theirs->Text_Name->GetNode())));
    CHECK_FALSE(Shown(theirs->Icon_Chat_Gender_Private));
    // An officer's avatar cannot be pressed.
    CHECK_FALSE(theirs->Bg_Avatar->GetComponent<Button>()->IsInteractable());
}

TEST_CASE_FIXTURE(Cells,
                  "the longest name a player may take stays on one line of its box, in every month card's style") {
    // Wide letters, as many as the name field takes.
    const std::string longest(24, 'W');
    for (const int card : {0, 1, 2, 3}) {
        CAPTURE(card);
        theirs->Init(Line("hi", {.uuid = "u1", .nameStr = longest, .monthCardIndex = card}));
        // The player's own uuid makes this a line of theirs, as the own cell would get it in the
        // chat.
        mine->Init(Line("hi", {.uuid = BackEndEnvelope::UUID(), .nameStr = longest, .monthCardIndex = card}));
        Step(2);
        // Each cell on its own: the fixture lays the two over each other.
        for (const Node* cell : {&theirs->GetNode(), &mine->GetNode()}) {
            // The faults are joined into one message, so a failure prints all of them, and CAPTURE
            // adds the card they belong to.
            const std::vector<std::string> faults = WindowFaults(*cell);
            CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
        }
    }
}

namespace {

/// Chat lines on a scripted server, which the profile of a bulletin's sender comes from.
struct TappedLines : OpsRig {
    TappedLines() {
        game.Start();
        Connect();
    }

    /// A cell of the chat, alone on the screen.
    template <class Cell>
    Handle<Cell> Show(std::string_view prefab) {
        // The earlier window goes first, so a tap can land on the new cell alone. Handles got from
        // an earlier call must not be used after this.
        if (shown) shown->Destroy();
        // The path is pasted into the XML as it is, so it may hold no quotes or angle brackets.
        shown = game.Spawn(R"xml(<Node name="Window"><Canvas/><Include path=")xml" + std::string(prefab) +
                           R"xml(" name="Cell"/></Node>)xml");
        return shown->FindDescendant("Cell")->GetComponent<Cell>();
    }
    // Writes a piece as the JSON array that a line carries, with the row looked up by its name.
    // For a table numbered 1 and a row 7 it begins with equipType 1 and equipIndex 7; level 3 and
    // suit 0 are fixed.
    static std::string Piece(std::string_view weapon) {
        return "[{\"equipType\":" + std::to_string(tables::Weapon::kTable.number) +
               ",\"equipIndex\":" + std::to_string(TestGame::Row(tables::Weapon::kTable, weapon)) +
               ",\"equipLv\":3,\"suitIndex\":0}]";
    }
    /// The middle of the first box of a text's link on the screen, once the text is laid out.
    Vec2 LinkPoint(const EmojiText& text, size_t link) {
        // The link boxes come from the layout, so the game steps before they are read. The two
        // checks stop the test before a missing link or an empty box list is indexed.
        game.Step(3);
        REQUIRE(text.Hrefs().size() > link);
        REQUIRE_FALSE(text.Hrefs()[link].mBoxesList_.empty());
        const Handle<UiRect> rect = text.GetComponent<UiRect>();
        // The text is upright in its canvas: a local point maps to the screen by scale and offset alone.
        const Rect screen = rect->ScreenRect();
        const Vec2 low = *rect->ScreenToLocal(screen.Min()), high = *rect->ScreenToLocal(screen.Max());
        const Vec2 at = text.Hrefs()[link].mBoxesList_.front().Center();
        // Scales the link's distance from the low corner, axis by axis. With local corners at 0
        // and 200, a screen span from 100 to 200 and a link at 50, the tap lands at 100 + 50 * 100
        // / 200 = 125.
        return screen.Min() + (at - low) * screen.Size() / (high - low);
    }
    void TapLink(const EmojiText& text, size_t link) {
        TapAt(game, LinkPoint(text, link));
        game.Step();
    }

    Handle<Node> shown;
};

}  // namespace

TEST_CASE_FIXTURE(TappedLines,
                  "a tapped link opens its piece to be looked at, and a bulletin's name its sender's profile") {
    const auto theirs = Show<ChatDialog_OthersSAComponent>("Cells/Chat/ChatDialog_Others");
    theirs->Init(Cells::Line("look " + Piece("PulseBlue")));
    TapLink(*theirs->Text_Dialog, 0);
    const Handle<UI_Equip_Popup> popup = UI_Manager::Find<UI_Equip_Popup>();
    REQUIRE(popup);
    CHECK(popup->mIsChatShow_);
    // While it is open, another link opens no second one.
    const int windows = UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp);
    // Calls the text's click handler directly, since a tap on the screen could hit the open popup
    // instead of the link below it.
    static_cast<ClickHandler&>(*theirs->Text_Dialog).OnPointerClick({.position = LinkPoint(*theirs->Text_Dialog, 0)});
    game.Step();
    CHECK(UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp) == windows);
    // The popup is closed here because the next checks look for any popup of this kind, and an old
    // one would be found.
    UI_Manager::GetInstance()->RemoveWindowByObj(Handle<Node>(&popup->GetNode()));
    game.Step();

    // A name in brackets opens nothing in a line of a player: only a bulletin knows whose name it is.
    theirs->Init(Cells::Line("[Red Ace] waves"));
    TapLink(*theirs->Text_Dialog, 0);
    CHECK_FALSE(UI_Manager::Find<UI_Equip_Popup>());

    const auto bulletin = Show<ChatDialog_AnnouncementSAComponent>("Cells/Chat/ChatDialog_Announcement");
    // A bulletin's content is three parts between separators: a number, the name in brackets and
    // the piece. The last two become links, and the sender's uuid is the one that the profile
    // request must carry.
    const VantorMqttMsg line =
        Cells::Line(Join(std::vector<std::string>{"202", "[Red Ace]", Piece("PulseRed")}, "_t123456789t_"),
                    {.uuid = "ace", .nameStr = "Red Ace"});
    bulletin->Init(line);
    REQUIRE(bulletin->Text_Dialog->Hrefs().size() == 2);
    // The order of the two links is not taken for granted: the first one's flag tells which is the
    // name, and 1 - name is then the piece.
    const size_t name = bulletin->Text_Dialog->Hrefs()[0].mIsName_ ? 0 : 1;
    // Earlier requests may already be in the list, so the test waits for it to grow beyond this
    // count.
    const size_t sent = server->requests.size();
    TapLink(*bulletin->Text_Dialog, name);
    REQUIRE(game.RunUntil([&] { return server->requests.size() > sent; }));
    // A copy, so the reply does not depend on the list staying as it is.
    const ScriptedServer::Request asked = server->requests.back();
    REQUIRE(asked.header.handler() == PlaneTcp::QueryPlayerInformation);
    CHECK(Parse<PlaneTcp::ReqQueryPlayerInformation>(asked).uuid(0) == "ace");
    PlaneTcp::RespQueryPlayerInformation profile;
    profile.add_playerarray()->set_namestr("Red Ace");
    server->Reply(asked, profile);
    // The profile window is looked for after the reply, as its contents come from the server.
    REQUIRE(game.RunUntil([] { return static_cast<bool>(UI_Manager::Find<UI_PlayerInfo>()); }));
    CHECK_FALSE(UI_Manager::Find<UI_Equip_Popup>());
    UI_Manager::GetInstance()->RemoveWindowByObj(Handle<Node>(&UI_Manager::Find<UI_PlayerInfo>()->GetNode()));
    game.Step();

    // The profile window has been removed, so nothing of it lies over the bulletin when the other
    // link is tapped.
    TapLink(*bulletin->Text_Dialog, 1 - name);
    CHECK(UI_Manager::Find<UI_Equip_Popup>());
}
