/*
 * Plays gold duels between the game's own client and a second player, who is scripted through
 * server requests and lines on the chat broker. A bet travels as a chat line of tag, bar and JSON;
 * the room number in it ties the chat to the requests that join, end and leave the room. The tests
 * read the wallet before the stake is paid and measure later sums from that reading. Steps that
 * wait on the server or broker poll for a state, since the answer comes some frames later. Beyond
 * the paid duels, the tests cover a quick start, a bet called off and invitations whose room is
 * over.
 */
#include <doctest/doctest.h>

#include "game/session/Calendar.h"
#include "ui/pvp/UI_PvpFriendlyMatch.h"
#include "whole/ui/chat/ChatDuelFixture.h"

TEST_CASE_FIXTURE(ChatDuel,
                  "a bet of 5000 in the chat is taken by another player; four waves ahead, the other wins "
                  "8750, and both go back to the chat") {
    // The bet, from the more panel's duel tab.
    TapBet();
    // Heard passes on only lines sent under the game's own uuid, so the match here needs to test
    // nothing but the tag. The bar belongs to the prefix, and the substr below skips one character
    // more than the tag to reach the JSON.
    const auto invitation = other->Heard(
        [](const MqttMsg& line) { return line.content().starts_with(VTChatManager::mChatPvpTag_ + "|"); }, game);
    REQUIRE(invitation);
    const Json offer = Json::parse(invitation->content().substr(VTChatManager::mChatPvpTag_.size() + 1));
    // The field comes as an optional, so an offer without a costType fails here instead of passing
    // as 0.
    CHECK(json::Int(offer, "costType") == 0);
    CHECK(json::Int(offer, "costNum") == kBet);
    // A missing roomId becomes 0, which the next line stops on before any request is made with it.
    const int room = json::Int(offer, "roomId").value_or(0);
    REQUIRE(room > 0);
    game.RunSeconds(0.5);
    CHECK(window->Bg_Pvp_Match->IsActiveSelf());
    Screenshot().Keep("ChatDuel_Waiting");

    // The other device takes it: both hear that the room is full.
    const int gold = Running<Wallet>().GoldCount();
    PlaneTcp::ReqJoinPvpRoom join;
    join.set_roomid(room);
    join.set_costtype(kCostType);
    CHECK(Ask<PlaneTcp::RespJoinPvpRoom>(PlaneTcp::JoinPvpRoom, join).roomid() == room);
    CHECK(device->NextPush(PlaneTcp::NotifyPvpRoom));
    game.WaitFor("UI_PvpMatch/Bg_PlayerInfo", 20);
    Screenshot().Keep("ChatDuel_Card");
    DevicePays();
    // The stake leaves the wallet some frames after the join, so this waits for the exact sum:
    // with a bet of 5000, a player who held 20000 must come to 15000.
    REQUIRE(game.RunUntil([&] { return Running<Wallet>().GoldCount() == gold - kBet; }, 10));
    // The duel follows three seconds after the stake.
    CHECK_FALSE(game.IsOpen("UI_InGame"));

    Fight(room, 4, false);
    PlaneTcp::ReqPvpEndGet prize;
    prize.set_costtype(kCostType);
    // The other device claims the win, so the prize goes to its account. The player's wallet is
    // checked below to be still one stake short, with nothing paid back.
    prize.set_iswin(true);
    CHECK(Ask<PlaneTcp::RespPvpEndGet>(PlaneTcp::PvpEndGet, prize).increase().gold() == kPrize);
    PlaneTcp::ReqLeavePvpRoom leave;
    leave.set_roomid(room);
    Ask<PlaneTcp::RespLeavePvpRoom>(PlaneTcp::LeavePvpRoom, leave);
    CHECK(Running<Wallet>().GoldCount() == gold - kBet);
    // An exact count fails both when the tip is missing and when it is shown twice.
    CHECK(std::ranges::count(tips, 167) == 1);

    game.Tap("UI_PvpEnd/Btn_Ok");
    game.WaitFor("UI_Chat_Channel", 60);
    game.RunSeconds(1);
    Screenshot().Keep("ChatDuel_BackInChat");
    LedgerAgrees();
}

TEST_CASE_FIXTURE(ChatDuel,
                  "another player's bet of 5000 is taken from its line in the chat; four waves ahead, "
                  "the player wins 8750, and goes back to the chat") {
    // Read before the bet is taken, because the stake is gone by the time the duel ends.
    const int gold = Running<Wallet>().GoldCount();
    const int room = TakeDevicesBet();
    CHECK(invitation->Icon_Coin->IsActiveSelf());
    CHECK_FALSE(invitation->Icon_Gem->IsActiveSelf());
    CHECK(invitation->Text_Bet_Num->GetText() == "5,000");

    // The first test passes 4 and false where the other wins; -4 and true go with a win of the
    // player's.
    Fight(room, -4, true);
    // The net gain is 8750 - 5000 = 3750, so 20000 gold would end as 23750.
    CHECK(Running<Wallet>().GoldCount() == gold - kBet + kPrize);
    // The other side's claim finds the room's prize taken.
    PlaneTcp::ReqPvpEndGet prize;
    prize.set_costtype(kCostType);
    prize.set_iswin(true);
    CHECK(Ask<PlaneTcp::RespPvpEndGet>(PlaneTcp::PvpEndGet, prize).increase().gold() == 0);
    CHECK(std::ranges::count(tips, 167) == 1);

    game.Tap("UI_PvpEnd/Btn_Ok");
    game.WaitFor("UI_Chat_Channel", 60);
    game.RunSeconds(1);
    LedgerAgrees();
}

TEST_CASE_FIXTURE(ChatDuel,
                  "two players who start quickly at one stake meet each other in a room of the server's, not the "
                  "computer's rival, and the room shows as a quick start") {
    const int gold = Running<Wallet>().GoldCount();
    // The other player has started quickly at 5000 gold a moment before, and waits in the stake's chat room.
    other.reset();
    const std::string topic = *VTChatManager::mAppId_ + ":mCoin5000:1";
    // Only the uuid is given, so no seeded rival is read from the store. The constructor returns
    // once this client has heard its own line, which puts the other player in the room before the
    // game looks for one.
    RivalOnBroker waiting(topic, backend::Rival{.uuid = rivalUuid});
    UI_Manager::GetInstance()->RemoveWindowByName("UI_Chat_Channel", true);
    REQUIRE(UI_Manager::Open<UI_PvpFriendlyMatch>());
    game.RunSeconds(0.5);
    // The stake chosen here has to be the one named in the topic above, or the two would wait in
    // different chat rooms.
    game.Tap("UI_PvpFriendlyMatch/Btn_GoldGame2");
    game.Tap("UI_PvpFriendlyMatch/Btn_QuickStart");
    game.WaitFor("UI_PvpMatch", 20);
    const auto match = UI_Manager::Find<UI_PvpMatch>();
    REQUIRE(match);
    // Until the server's room is known, the match goes by the chat topic and its label shows no
    // number. Both are checked again below, once the number has come.
    CHECK(match->RoomId() == topic);
    CHECK(game.Read("UI_PvpMatch/Text_Room_Num") == "Quick start");

    // The one whose uuid sorts first makes the room and says its number in the chat room; the other joins it.
    int room = 0;
    // The two uuids are compared as text: a player's "1a..." against a rival's "9f..." makes the
    // game create the room, and the reverse makes it join. The test plays whichever part is left
    // to the other player.
    if (BackEndEnvelope::UUID() < rivalUuid) {
        const auto offer = waiting.Heard(
            [](const MqttMsg& line) { return line.content().starts_with(VTChatManager::mChatPvpTag_ + "|"); }, game);
        REQUIRE(offer);
        room = json::Int(Json::parse(offer->content().substr(VTChatManager::mChatPvpTag_.size() + 1)), "roomId")
                   .value_or(0);
        REQUIRE(room > 0);
        PlaneTcp::ReqJoinPvpRoom join;
        join.set_roomid(room);
        join.set_costtype(kCostType);
        CHECK(Ask<PlaneTcp::RespJoinPvpRoom>(PlaneTcp::JoinPvpRoom, join).roomid() == room);
    } else {
        PlaneTcp::ReqCreatePvpRoom create;
        create.set_costtype(kCostType);
        room = Ask<PlaneTcp::RespCreatePvpRoom>(PlaneTcp::CreatePvpRoom, create).roomid();
        REQUIRE(room > 0);
        // The line has the same form as a bet from the chat; for room 12 the JSON begins
        // {"roomId":12.
        waiting.Say(VTChatManager::mChatPvpTag_ + R"(|{"roomId":)" + std::to_string(room) +
                    R"(,"costType":0,"costNum":5000})");
    }
    CHECK(device->NextPush(PlaneTcp::NotifyPvpRoom));
    REQUIRE(RunWithBroker([] { return !Journey::FindAll("UI_PvpMatch/Bg_PlayerInfo").empty(); }));
    CHECK(game.Read("UI_PvpMatch/Text_Room_Num") == std::to_string(room));
    Screenshot().Keep("QuickStart_Met");
    DevicePays();
    REQUIRE(game.RunUntil([&] { return Running<Wallet>().GoldCount() == gold - kBet; }, 10));
    CHECK_FALSE(*PvpMatch::mIsAddPvpRobbot_);
    CHECK(*PvpMatch::mRoomId_ == std::to_string(room));

    // The duel is the two players': the one four waves ahead takes the other's stake.
    Fight(room, -4, true);
    CHECK(Running<Wallet>().GoldCount() == gold - kBet + kPrize);
    LedgerAgrees();
}

TEST_CASE_FIXTURE(ChatDuel, "a bet that nobody takes can be called off from its wait, which leaves its room") {
    TapBet();
    REQUIRE(game.RunUntil([&] { return window->Bg_Pvp_Match->IsActiveSelf(); }, 20));
    // The number is taken from the window, as no second player listens for the offer in this test.
    const int room = window->mPvpRoomId_;
    REQUIRE(room > 0);
    // The wait counts, and its way out comes after ten seconds.
    game.RunSeconds(11);
    CHECK(game.Read("UI_Chat_Channel/Text_Wait_Time") != "00:00:00");
    game.WaitFor("UI_Chat_Channel/Btn_Cancel", 2);
    game.Tap("UI_Chat_Channel/Btn_Cancel");
    REQUIRE(game.RunUntil([&] { return !window->Bg_Pvp_Match->IsActiveSelf(); }, 10));
    // The room is left: the other device's join finds nobody waiting.
    game.RunSeconds(1);
    PlaneTcp::ReqJoinPvpRoom join;
    join.set_roomid(room);
    join.set_costtype(kCostType);
    // A join that succeeds answers with the room's own number, as in the first test; a negative
    // one means that it was refused.
    CHECK(Ask<PlaneTcp::RespJoinPvpRoom>(PlaneTcp::JoinPvpRoom, join).roomid() < 0);
}

TEST_CASE_FIXTURE(ChatDuel,
                  "an invitation whose room is over shows so in place of its join, and the player's own takes a short "
                  "row") {
    // The other device bets, and leaves its room again: a join finds nobody, and the invitation is over.
    PlaneTcp::ReqCreatePvpRoom create;
    create.set_costtype(kCostType);
    const int room = Ask<PlaneTcp::RespCreatePvpRoom>(PlaneTcp::CreatePvpRoom, create).roomid();
    REQUIRE(room > 0);
    const std::string offer =
        VTChatManager::mChatPvpTag_ + R"(|{"roomId":)" + std::to_string(room) + R"(,"costType":0,"costNum":5000})";
    other->Say(offer);
    // The room is left only after its invitation is listed, so the line still offers its join
    // button when the tap comes.
    REQUIRE(RunWithBroker(
        [&] { return !window->Messages().empty() && window->Messages().back()->mqttMsg.content() == offer; }));
    PlaneTcp::ReqLeavePvpRoom leave;
    leave.set_roomid(room);
    Ask<PlaneTcp::RespLeavePvpRoom>(PlaneTcp::LeavePvpRoom, leave);
    game.RunSeconds(0.5);
    Handle<ChatDialog_OthersSAComponent> line;
    for (const auto& cell : Journey::FindAll("Theirs")) {
        const auto shown = cell->GetComponent<ChatDialog_OthersSAComponent>();
        if (shown && shown->Message().mqttMsg.content() == offer) line = shown;
    }
    REQUIRE(line);
    REQUIRE(line->Btn_Pvp->GetNode().IsActive());
    game.TapAt(Pointers::FindReachablePoint(line->Btn_Pvp->GetNode()).value());
    REQUIRE(game.RunUntil([&] { return line->Text_PvpOver->IsActiveSelf(); }, 10));
    CHECK_FALSE(line->Btn_Pvp->GetNode().IsActive());
    CHECK(std::ranges::count(tips, 165) == 1);

    // An invitation said more than an hour ago is over too: the server has given its room up.
    MqttMsg old;
    old.set_type(MqttMsg::Types::Chat);
    old.set_sender(rivalUuid);
    old.set_content(VTChatManager::mChatPvpTag_ + R"(|{"roomId":77,"costType":0,"costNum":1000})");
    // Two hours is 7200 seconds, well past the hour. Receive hands the line straight to the
    // window, so the time set here is the one it judges by.
    old.set_sendat(Calendar::GetTimeStamp(false) - int64_t{2} * 3600);
    VantorMqttMsg heard;
    heard.topicId = *VTChatManager::mTestTopic_;
    heard.mqttMsg = old;
    Receive(heard);
    game.RunSeconds(0.5);
    // Starts false, so a line that never gets a cell fails the check as well.
    bool oldOver = false;
    for (const auto& cell : Journey::FindAll("Theirs")) {
        const auto shown = cell->GetComponent<ChatDialog_OthersSAComponent>();
        if (shown && shown->Message().mqttMsg.content() == old.content())
            oldOver = shown->Text_PvpOver->IsActiveSelf() && !shown->Btn_Pvp->GetNode().IsActive();
    }
    CHECK(oldOver);
    Screenshot().Keep("ChatDuel_InvitationsOver");

    // The player's own bet shows its caption in a row of its height, with no blank under it.
    TapBet();
    // The bet is listed once it has come back over the broker, so the wait asks for a last line
    // that is both the player's own and an invitation.
    REQUIRE(RunWithBroker([&] {
        return !window->Messages().empty() && window->Messages().back()->mqttMsg.sender() == BackEndEnvelope::UUID() &&
               VTChatManager::IsPvpLine(window->Messages().back()->mqttMsg.content());
    }));
    CHECK(window->Messages().back()->lineNum == UI_Chat_Channel::kOwnInvitationLines);
}
