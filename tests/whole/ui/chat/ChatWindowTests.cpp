/*
 * Drives the chat window through its input field, buttons and message calls, and checks what it
 * lists, refuses and shows. Lines reach it in two ways: some tests hand them straight to the
 * window, which needs no second player, while others send them through the real broker with a
 * rival's client on the same room. What crosses the broker arrives on threads of its own, so those
 * tests wait on a condition and not on a fixed time. Where a line must not appear, or must appear
 * once, the test first waits for something that surely comes and then counts.
 */
#include <doctest/doctest.h>

#include <thread>

#include <nlohmann/json.hpp>

#include "app/LocalServer.h"
#include "backend/chat/ChatBroker.h"
#include "backend/store/Database.h"
#include "backend/world/Rivals.h"
#include "chat/VTChatManager.h"
#include "chat/VantorChatService.h"
#include "data/chat/VTChatEmojiData.h"
#include "data/equipment/BaseEquipmentData.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Strings.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/scene/Scenes.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/pointer/Pointers.h"
#include "engine/ui/text/Text.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/Calendar.h"
#include "game/session/SceneTransitions.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "game/sync/PersonFields.h"
#include "game/sync/Tips.h"
#include "net/NetSettings.h"
#include "net/http/BackEndEnvelope.h"
#include "ops/PlaneTcpOp.h"
#include "support/BrokerClient.h"
#include "support/Screenshot.h"
#include "support/client/AgedPlayer.h"
#include "support/client/LedgerCheck.h"
#include "ui/chat/ChatDialogCells.h"
#include "ui/chat/UI_Chat_Channel.h"
#include "ui/chat/UI_Chat_Gift.h"
#include "ui/menu/play/Page_PlaySAComponent.h"
#include "ui/rewards/UI_GotItem.h"
#include "whole/ui/chat/ChatFixtures.h"
#include "whole/ui/menu/play/PlayPageFixture.h"
#include "whole/ui/modes/ServerRecord.h"

namespace {

// Builds a line for the chat's current room as if the broker had delivered it. The sender is
// copied into the user card first and moved into the message after, an order that keeps both
// filled. The time is fixed, so an invitation that should still be open needs a fresh one, and
// messageuuid stays empty unless the test sets it.
VantorMqttMsg Line(std::string sender, std::string name, std::string content, uint32_t sex = 0, int card = 0) {
    VantorMqttMsg line;
    line.topicId = *VTChatManager::mTestTopic_;
    line.simpleUserInfo = {.uuid = sender, .nameStr = std::move(name), .sexIndex = sex, .monthCardIndex = card};
    line.mqttMsg.set_type(MqttMsg::Types::Chat);
    line.mqttMsg.set_sender(std::move(sender));
    line.mqttMsg.set_content(std::move(content));
    line.mqttMsg.set_sendat(1'772'000'000);
    return line;
}

}  // namespace

TEST_CASE_FIXTURE(InChat,
                  "the chat lists lines under their cells, gifts and invitations five lines tall, 201 at most") {
    // The room's history, with a rival's gift, comes first.
    REQUIRE(game.RunUntil([&] { return !window->Network_Connect->IsActiveSelf(); }));
    // The length of the history is not fixed, so the checks below count from this index.
    const size_t before = window->Messages().size();
    Receive(Line("a1b2c3d4-0000-4000-8000-000000000001", "Ace", "hello", 0, 2));
    // The player's own uuid puts this line in a "Mine" cell, and its length makes it wrap to two
    // rows or more.
    Receive(Line(BackEndEnvelope::UUID(), "Me", "hi Ace, how are the skies today? Clear enough for a long flight?"));
    Receive(Line("a1b2c3d4-0000-4000-8000-000000000001", "Ace", VTChatManager::mLuckyGiftCode_ + "|7"));
    // An invitation said just now, whose room may still be joined.
    VantorMqttMsg invitation = Line("a1b2c3d4-0000-4000-8000-000000000002", "Bo",
                                    VTChatManager::mChatPvpTag_ + R"(|{"roomId":4,"costType":0,"costNum":5000})", 1);
    invitation.mqttMsg.set_sendat(Calendar::GetTimeStamp(false));
    Receive(invitation);
    VantorMqttMsg other = Line("x", "X", "elsewhere");
    // A line for another room is dropped even though it reaches the window.
    other.topicId = "3017:hall:99";
    Receive(other);
    VantorMqttMsg typing = Line("x", "X", "");
    // A typing notice comes as a message too, but it takes no place in the list.
    typing.mqttMsg.set_type(MqttMsg::Types::InputStart);
    Receive(typing);
    game.RunSeconds(0.5);
    Screenshot().Keep("Chat_Lines");

    const auto& lines = window->Messages();
    // Six lines were handed over and four count: the one for another room and the typing notice
    // are left out.
    REQUIRE(lines.size() == before + 4);
    CHECK(lines[before]->lineNum == 1);
    CHECK(lines[before + 1]->lineNum >= 2);
    CHECK(lines[before + 2]->lineNum == 5);
    CHECK(lines[before + 3]->lineNum == 5);
    CHECK(Journey::FindAll("Mine").size() == 1);
    const auto theirs = Journey::FindAll("Theirs");
    // Ace's two lines and Bo's one join the history, whose lines are all from others.
    CHECK(theirs.size() == before + 3);
    for (const auto& cell : theirs) {
        const auto line = cell->GetComponent<ChatDialog_OthersSAComponent>();
        if (line->Message().simpleUserInfo.nameStr != "Bo") continue;
        CHECK(line->Text_Bet_Num->GetText() == "5,000");
        CHECK(line->Icon_Coin->IsActiveSelf());
        CHECK_FALSE(line->Icon_Gem->IsActiveSelf());
        CHECK(line->Btn_Pvp->GetNode().IsActiveSelf());
    }

    // With the four lines above, at least 204 have now been added, so the cap has to drop some.
    // The newest must survive, which the last line's text shows.
    for (int i = 0; i < 200; ++i) window->AddMessage(Line("y", "Y", std::to_string(i)));
    CHECK(window->Messages().size() == 201);
    CHECK(window->Messages().back()->mqttMsg.content() == "199");
}

TEST_CASE_FIXTURE(InChat, "sending keeps to 128 characters, a cool-down of five marks and no repeat") {
    // Goes through the field and the real button, so the window's own checks decide whether the
    // line leaves.
    const auto send = [&](const std::string& text) {
        window->InputField_Chat->SetText(text);
        game.Tap("UI_Chat_Channel/Btn_Send");
        game.RunSeconds(0.1);
    };
    std::vector<std::string> shown;
    Running<Tips>().OnTipShown.Add([&](int) {});
    // One character over the limit is refused, and a refused line must not start the cool-down.
    // The same holds for a line of blanks, while exactly 128 characters pass.
    send(std::string(129, 'a'));
    CHECK_FALSE(window->mIsStopSpeak_);
    send("   ");
    CHECK_FALSE(window->mIsStopSpeak_);
    send(std::string(128, 'a'));
    CHECK(window->mIsStopSpeak_);
    send("again");
    // Pressing send during the cool-down must not lengthen it.
    CHECK(window->mSpeakDistanceTime_ <= 5);
    // Five marks of one second each, with a tenth to spare. The counter then stands at 5 again,
    // ready for the next line.
    game.RunSeconds(5.1);
    CHECK_FALSE(window->mIsStopSpeak_);
    CHECK(window->mSpeakDistanceTime_ == 5);
    // Only the angle brackets are taken out: "<b>" leaves "b" and "</b>" leaves "/b", so no rich
    // text tag survives.
    CHECK(UI_Chat_Channel::StringFilter("<b>hi</b>") == "bhi/b");

    // Five emoji take a sixth from the panel; six take no seventh.
    const std::string smile = VTChatManager::GetVTChatRunningData().GetEmojiDataByIndex(0)->mTagStr_;
    game.Tap("UI_Chat_Channel/Btn_More");
    game.RunSeconds(0.5);
    std::string five;
    for (int i = 0; i < 5; ++i) five += smile;
    window->InputField_Chat->SetText(five);
    game.RunSeconds(0.1);
    const auto emoji = Journey::FindAll("Btn_Emoji_Item");
    REQUIRE(emoji.size() > 1);
    const auto tapEmoji = [&] {
        game.TapAt(Pointers::FindReachablePoint(*emoji[1]).value());
        game.RunSeconds(0.1);
    };
    tapEmoji();
    const std::string six = window->InputField_Chat->GetText();
    CHECK(six.size() > five.size());
    // The field already holds six, so this tap must leave the text exactly as it was.
    tapEmoji();
    CHECK(window->InputField_Chat->GetText() == six);
    Screenshot().Keep("Chat_MoreEmoji");
    game.Tap("UI_Chat_Channel/Btn_Tab_Pvp");
    game.RunSeconds(0.5);
    Screenshot().Keep("Chat_MorePvp");
    CHECK(Journey::FindAll("Btn_Bet_Item").size() == 3);
}

TEST_CASE_FIXTURE(InChat,
                  "a rival's red envelope comes into the open room, and gives a share once, which the server "
                  "books") {
    // An hour after the room was first read, a rival posts an envelope, which the players in the room see come.
    Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().ShiftClock(int64_t{61} * 60 * 1000);
    // Counts the list anew at each call, so it can serve both as a wait and as a check.
    const auto gifts = [&] {
        return std::ranges::count_if(
            window->Messages(), [](const auto& line) { return VTChatManager::IsGiftLine(line->mqttMsg.content()); });
    };
    REQUIRE(RunWithBroker([&] { return gifts() > 0; }));
    // The wait above ends at the first gift; the two seconds more give a second copy time to show
    // itself.
    game.RunSeconds(2);
    CHECK(gifts() == 1);
    // The room read again lists it once.
    game.Tap("UI_Chat_Channel/Btn_Back");
    game.RunSeconds(0.5);
    game.Tap("Bg_Chat_Minimized");
    game.WaitFor("UI_Chat_Channel");
    // Back closed the old window, so the handle must be taken again before the list is read.
    window = UI_Manager::Find<UI_Chat_Channel>();
    REQUIRE(RunWithBroker([&] { return gifts() > 0; }));
    game.RunSeconds(1);
    CHECK(gifts() == 1);
    game.RunSeconds(0.5);
    Handle<ChatDialog_OthersSAComponent> gift;
    for (const auto& cell : Journey::FindAll("Theirs")) {
        const auto line = cell->GetComponent<ChatDialog_OthersSAComponent>();
        if (VTChatManager::IsGiftLine(line->Message().mqttMsg.content())) gift = line;
    }
    REQUIRE(gift);
    {
        // A share goes to a player who has played for a day past the first stages.
        backend::Database db(ServerStore());
        // The server's copy of the player is aged by eight days, while the stage stays at what the
        // game already has. This has to be done before the envelope is opened.
        AgeOnServer(db, PlayerOnServer(db), kEightDaysMillis, Running<PlayerProgress>().mAchieveStage_);
    }
    // Read before the tap, because the share is booked as the gift window opens.
    const int gems = Running<Wallet>().DiamondCount();
    gift->Bg_ChatGift->OnClick();
    game.WaitFor("UI_Chat_Gift");
    game.RunSeconds(1);
    // From here on, this name hides the fixture's chat window and means the gift window.
    const auto window = UI_Manager::Find<UI_Chat_Gift>();
    REQUIRE(window);
    CHECK_FALSE(window->mIsGeted);
    // Of ten shares one is claimed, and it is the player's own.
    CHECK(window->Text_ClaimedNum->GetText() == "1/10");
    CHECK(window->mGetDiamondNumber_ >= 1);
    // One share taken: the list stands in a panel sized for its one row, with no empty well under it.
    const auto rectOf = [](const Node& node) { return node.GetComponent<UiRect>()->ScreenRect(); };
    const Rect well = rectOf(*window->Viewport);
    const std::vector<Handle<Node>> rows = Journey::FindAll("UI_Chat_Gift/Bg_ChatGift_Item");
    // Starts at the top of the well and comes down to the bottom edge of the lowest visible row.
    // With y growing upwards, a well at 100 and a row ending at 110 leave a gap of 10, which
    // passes. With no visible row the gap is the whole height of the well.
    float lowest = well.Max().y;
    for (const Handle<Node>& row : rows)
        if (row->IsActiveSelf()) lowest = std::min(lowest, rectOf(*row).y);
    CHECK(lowest - well.y <= 16.f);
    Screenshot().Keep("Chat_Gift");
    // Kept in a variable because the window that holds it is removed before the wallet is checked.
    const int share = window->mGetDiamondNumber_;
    UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
    UI_Manager::GetInstance()->RemoveWindowByName(UI_Chat_Gift::NAME, true);
    game.RunSeconds(1);
    CHECK(Running<Wallet>().DiamondCount() == gems + share);

    gift->Bg_ChatGift->OnClick();
    game.WaitFor("UI_Chat_Gift");
    const auto again = UI_Manager::Find<UI_Chat_Gift>();
    // The second opening only shows the claim: the flag is set from the start and no reward window
    // comes up.
    CHECK(again->mIsGeted);
    CHECK_FALSE(UI_Manager::Find<UI_GotItem>());
    // The furthest stage is the fixture's own; the gems are the server's.
    for (const std::string& difference : CheckLedgerMirrorsGame()) CHECK(difference.starts_with("stage"));
}

TEST_CASE_FIXTURE(InChat, "two players on the broker read each other's lines and links, under the chat's rules") {
    RivalOnBroker other(*VTChatManager::mTestTopic_);
    const auto send = [&](const std::string& text) {
        window->InputField_Chat->SetText(text);
        game.Tap("UI_Chat_Channel/Btn_Send");
        game.RunSeconds(0.2);
    };

    // The player's line reaches the other, and the other's comes in under the other's name.
    // The other's first line has come in: both are on the room.
    REQUIRE(RunWithBroker(
        [&] { return !window->Messages().empty() && window->Messages().back()->mqttMsg.content() == "on the air"; }));
    send("hello");
    // The other's client also hears its own lines, but Heard skips those not sent by the game's
    // player.
    CHECK(other.Heard([](const MqttMsg& line) { return line.content() == "hello"; }, game));
    other.Say("hello back");
    REQUIRE(RunWithBroker(
        [&] { return !window->Messages().empty() && window->Messages().back()->mqttMsg.content() == "hello back"; }));
    game.RunSeconds(0.5);
    // The rival's line carries a uuid and no name, so the name in the cell must have been found
    // from the uuid.
    bool named = false;
    for (const auto& cell : Journey::FindAll("Theirs")) {
        const auto line = cell->GetComponent<ChatDialog_OthersSAComponent>();
        if (line->Message().mqttMsg.content() == "hello back") named = line->Text_Name->GetText() == other.rival.name;
    }
    CHECK(named);
    Screenshot().Keep("Chat_TwoPlayers");

    // Too long, then pressed during the cool-down, then the same line again.
    game.RunSeconds(5.5);
    // The tip's text takes the limit as its number, so 129 characters bring the tip that says 128.
    send(std::string(129, 'x'));
    CHECK(Contains(TipText(game), Format(Tips::GetShowText(115), 128)));
    send("hello again");
    send("and more");
    const std::string coolDown = TipText(game);
    // How many seconds are left depends on how long the steps above took, so any number from 1 to
    // 5 will do.
    CHECK(std::ranges::any_of(std::vector{1, 2, 3, 4, 5},
                              [&](int left) { return Contains(coolDown, Format(Tips::GetShowText(124), left)); }));
    game.RunSeconds(5.5);
    // Sets the last line said by hand, so the next one counts as a repeat. The wait before it has
    // ended the cool-down, which would otherwise refuse the line first and bring a different tip.
    window->mLastSpeakContent_ = "hello again";
    send("hello again");
    CHECK(std::ranges::count(tips, 123) == 1);

    // The worn weapon's link, from the more panel's equipment tab.
    game.RunSeconds(5.5);
    game.Tap("UI_Chat_Channel/Btn_More");
    game.Tap("UI_Chat_Channel/Btn_Tab_Equip");
    game.RunSeconds(0.5);
    const auto pieces = Journey::FindAll("Equip_List")[0]->Children();
    REQUIRE_FALSE(pieces.empty());
    game.TapAt(Pointers::FindReachablePoint(*pieces.front()).value());
    const auto link = other.Heard([](const MqttMsg& line) { return line.content().starts_with("[{"); }, game);
    REQUIRE(link);
    // A link is a JSON object in square brackets; dropping the first and last character turns
    // "[{...}]" into the "{...}" that the parser takes.
    const std::string json = link->content().substr(1, link->content().size() - 2);
    const auto weapon = VTChatManager::GetEquipByJson(json);
    REQUIRE(weapon);
    REQUIRE(RunWithBroker([&] {
        return !window->Messages().empty() && window->Messages().back()->mqttMsg.content() == link->content();
    }));
    // The line keeps its JSON, and only the shown text is shortened to the weapon's name in
    // brackets.
    CHECK(UI_Chat_Channel::ParseText(link->content()) == "[" + weapon->mName_() + "]");
    CHECK_FALSE(window->Bg_Chat_More->IsActiveSelf());
}

TEST_CASE_FIXTURE(InChat, "lines that come while the history is read follow it, and one that both hold shows once") {
    RivalOnBroker other(*VTChatManager::mTestTopic_);
    // Counts by content and not by id, so a line listed twice is found whatever id it has.
    const auto count = [&](const std::string& content) {
        return std::ranges::count_if(window->Messages(),
                                     [&](const auto& line) { return line->mqttMsg.content() == content; });
    };
    // The other's line has come in live, and so the history holds it too.
    REQUIRE(RunWithBroker([&] { return count("on the air") == 1; }));
    // A copy and not a reference, since reading the room again may rebuild the list that holds the
    // original.
    const VantorMqttMsg kept = *window->Messages().back();
    REQUIRE(kept.mqttMsg.messageuuid() == "rival-on the air");

    // The room is read again, and before its answer the same line and a new one come in.
    window->GetChatHistoryMessage();
    // No frame runs between the request above and these two calls, so both lines arrive while the
    // history is still awaited. The first has the id of a line in that history and must not be
    // listed twice.
    window->OnReceiveMessage(kept, std::nullopt);
    VantorMqttMsg meanwhile = Line("a1b2c3d4-0000-4000-8000-000000000001", "Ace", "meanwhile");
    // The id differs from the other line's, so this one counts as new.
    meanwhile.mqttMsg.set_messageuuid("ace-meanwhile");
    window->OnReceiveMessage(meanwhile, std::nullopt);
    game.RunSeconds(1);
    CHECK(count("on the air") == 1);
    CHECK(count("meanwhile") == 1);
    REQUIRE_FALSE(window->Messages().empty());
    // It came before the history's answer, yet it has to stand after the lines that the answer
    // brings.
    CHECK(window->Messages().back()->mqttMsg.content() == "meanwhile");
}

TEST_CASE_FIXTURE(
    InChat,
    "with the broker down the chat says so and keeps the line; once the broker is back the notice goes by itself, "
    "the line can be sent, and the room is read again on a retry") {
    // Held by reference, because the same broker is stopped here and started again further down.
    backend::ChatBroker& broker = *Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().Broker();
    // The link has to stand first, or the wait for its loss would pass at once with nothing lost.
    REQUIRE(RunWithBroker([] { return VantorChatService::IsConnect(); }));
    broker.Kill(true);
    REQUIRE(RunWithBroker([] { return !VantorChatService::IsConnect(); }));
    window->InputField_Chat->SetText("anyone there?");
    game.Tap("UI_Chat_Channel/Btn_Send");
    game.RunSeconds(0.2);
    CHECK(window->Offline->IsActiveSelf());
    // A line that could not go out stays in the field, so the player need not type it again.
    CHECK(window->InputField_Chat->GetText() == "anyone there?");
    Screenshot().Keep("Chat_Offline");

    broker.Start();
    // The link comes back and the room is joined again, each in its own time.
    REQUIRE(RunWithBroker(Journey::ChatRoomStands));
    // Nothing has been tapped since the broker started, so the notice must have gone by itself.
    CHECK(RunWithBroker([&] { return !window->Offline->IsActiveSelf(); }));
    // Past the cool-down the kept line goes out.
    game.RunSeconds(6);
    game.Tap("UI_Chat_Channel/Btn_Send");
    // The field is cleared only when the line is sent, so an empty field is the sign that it went
    // out.
    CHECK(RunWithBroker([&] { return window->InputField_Chat->GetText().empty(); }));
    CHECK_FALSE(window->Offline->IsActiveSelf());

    // The notice has already gone, so it is put back by hand to reach its retry button.
    window->Offline.SetActive(true);
    game.Tap("UI_Chat_Channel/Btn_Reconnect");
    REQUIRE(game.RunUntil([&] { return !window->Network_Connect->IsActiveSelf(); }));
    CHECK_FALSE(window->Offline->IsActiveSelf());
}

TEST_CASE_FIXTURE(InChat,
                  "the player's own room waits with its timer, and a full room opens a match window per player") {
    // The number is set by hand and no room is made on the server; the window needs only a number
    // to compare the notices below with.
    window->mPvpRoomId_ = 5;
    window->ShowPvpMatchBtn();
    game.RunSeconds(0.5);
    game.PressBack();
    game.RunSeconds(0.5);
    // While the player waits for a rival, the back button must not close the chat.
    CHECK(game.IsOpen("UI_Chat_Channel"));
    CHECK_FALSE(window->Btn_Cancel->GetNode().IsActiveSelf());
    game.RunSeconds(10);
    CHECK(window->Btn_Cancel->GetNode().IsActiveSelf());
    // The two half seconds and the ten make eleven, which also puts the way out past its ten
    // seconds.
    CHECK(window->Text_Wait_Time->GetText() == "00:00:11");
    Screenshot().Keep("Chat_Waiting");

    const auto matches = [] { return Journey::FindAll("UI_PvpMatch").size(); };
    // A notice is the room, the players' uuids parted by commas, and one more field, with bars
    // between them. With one player the room is not full, so no match window opens.
    UI_Manager::Refresh("NotifyPvpRoom", "5|" + BackEndEnvelope::UUID() + "|1");
    game.RunSeconds(0.2);
    CHECK(matches() == 0);
    CHECK(window->mIsStartPvpMatch_);
    // A notice with two parts in place of three is not acted on; its raw text is shown in a tip.
    UI_Manager::Refresh("NotifyPvpRoom", "5|only two parts");
    game.RunSeconds(0.2);
    CHECK(Contains(TipText(game), "[INFO = 5|only two parts]"));
    UI_Manager::Refresh("NotifyPvpRoom", "5|" + BackEndEnvelope::UUID() + ",a1b2c3d4-0000-4000-8000-00000000000f|1");
    game.RunSeconds(0.5);
    // One window for each of the two uuids, after which the chat's own waiting state is cleared.
    CHECK(matches() == 2);
    CHECK_FALSE(window->mIsStartPvpMatch_);
    CHECK_FALSE(window->Bg_Pvp_Match->IsActiveSelf());
}

TEST_CASE_FIXTURE(InChat,
                  "lines that the broker refuses, past the chat's length or its pace, bring the window's tips") {
    RivalOnBroker other(*VTChatManager::mTestTopic_);
    REQUIRE(RunWithBroker(
        [&] { return !window->Messages().empty() && window->Messages().back()->mqttMsg.content() == "on the air"; }));
    // Counts what reached the other player's client, which tells whether the broker passed a line
    // on, whatever the sender's window shows.
    const auto heard = [&](const std::string& start) {
        return std::ranges::count_if(other.client->PayloadsOn(other.room), [&](const std::string& payload) {
            MqttMsg line;
            return line.ParseFromString(payload) && line.content().starts_with(start);
        });
    };
    // Past the window's own checks, as a client of another make would send it.
    window->mLastSpeakContent_ = "said before";
    // Talks to the service directly and so goes round the window's length check; the refusal must
    // come from the broker.
    VantorChatService::TalkTo(*VTChatManager::mTestTopic_, std::string(129, 'x'), Calendar::GetTimeStamp(false), {},
                              {});
    REQUIRE(RunWithBroker([&] { return Contains(TipText(game), Format(Tips::GetShowText(115), 128)); }));
    // The refused line was never said, so the window forgets its last line and will not take a
    // second try for a repeat.
    CHECK(window->mLastSpeakContent_.empty());
    CHECK(heard("xxx") == 0);

    // Links follow one another with no cool-down: past a burst, the broker asks the player to wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    game.RunSeconds(3);
    // The fifteen links go out in one go with no frames between them, each with its own equipIndex
    // so that no two are alike.
    for (int link = 0; link < 15; ++link) {
        VTChatManager::SendEuqipmentMassage(
            json::Parse(R"({"equipType":0,"equipIndex":)" + std::to_string(link) + R"(,"equipLv":1,"suitIndex":0})"));
    }
    REQUIRE(RunWithBroker([&] { return Contains(TipText(game), Format(Tips::GetShowText(124), 1)); }));
    Screenshot().Keep("Chat_PaceRefused");
    game.RunSeconds(1);
    // Of the fifteen, nine to twelve may arrive, so at least three must have been refused.
    CHECK(heard("[{") >= 9);
    CHECK(heard("[{") <= 12);
}

TEST_CASE_FIXTURE(InChat,
                  "the play page's strip shows the room's real last line when the menu comes back after a battle, and "
                  "after a relaunch") {
    RivalOnBroker other(*VTChatManager::mTestTopic_);
    // Said after the constructor's "on the air", so it is the room's last line and the one the
    // strip has to show.
    other.Say("after the duel");
    REQUIRE(RunWithBroker([&] {
        return !window->Messages().empty() && window->Messages().back()->mqttMsg.content() == "after the duel";
    }));
    UI_Manager::GetInstance()->RemoveWindowByName("UI_Chat_Channel", true);
    // Looks the labels up afresh at each poll, so it also works once the page or the whole game
    // has been made anew. The text must match in full, and the wait is bounded at 30 seconds.
    const auto stripShows = [this](const std::string& text) {
        return RunWithBroker(
            [&] {
                for (const Handle<Node>& label : Journey::FindAll("Text_Chat_Dialog"))
                    if (const auto shown = label->GetComponent<Text>(); shown && shown->GetText() == text) return true;
                return false;
            },
            30);
    };

    // The menu comes back through the loading scene, as after a battle, and makes its page anew.
    Manager<CurrentBattle>().SetGameState(GameState::eEndPlay);
    Scenes::Load(SceneTransitions::kMenuScene);
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == SceneTransitions::kMenuScene; }, 30));
    // The scene can be current before its page exists, so the page is waited for separately.
    REQUIRE(game.RunUntil([] { return Page_PlaySAComponent::Current() != nullptr; }, 30));
    game.RunSeconds(2);
    CHECK(stripShows("after the duel"));

    // The game starts again on the same device, whose player has come as far on the server.
    FrontierOnServer();
    game.Relaunch();
    // The scene alone is not enough after a relaunch; the login has to be through as well. Handles
    // taken before the relaunch, such as the chat window's, are not used from here on.
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu" && PlaneTcpOp::IsLogin; }, 60));
    REQUIRE(game.RunUntil([] { return Page_PlaySAComponent::Current() != nullptr; }, 30));
    CHECK(stripShows("after the duel"));
}
