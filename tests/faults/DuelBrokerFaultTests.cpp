#include <doctest/doctest.h>

#include <random>

#include "backend/chat/ChatBroker.h"
#include "chat/VantorChatService.h"
#include "support/KeepScreen.h"
#include "whole/ui/chat/ChatDuelFixture.h"

// The chat's broker killed and started again: during the chat, and during a duel whose rival goes away meanwhile.

namespace {

backend::ChatBroker& Broker() {
    return *Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().Broker();
}

/// How often the window lists a line of that content.
size_t Shown(const UI_Chat_Channel& window, const std::string& content) {
    return std::ranges::count_if(window.Messages(),
                                 [&](const auto& line) { return line->mqttMsg.content() == content; });
}

}  // namespace

TEST_CASE_FIXTURE(InChat,
                  "the broker killed during the chat: the chat says so, comes back by itself, and shows "
                  "every line of the room once") {
    for (const uint32_t seed : {3u, 17u}) {
        CAPTURE(seed);
        std::mt19937 draw(seed);
        const std::string tag = "s" + std::to_string(seed) + " ";
        RivalOnBroker before(*VTChatManager::mTestTopic_);
        const int early = 1 + static_cast<int>(draw() % 3);
        for (int line = 0; line < early; ++line) before.Say(tag + "before " + std::to_string(line));
        REQUIRE(RunWithBroker([&] { return Shown(*window, tag + "before " + std::to_string(early - 1)) == 1; }));

        // Down at a drawn instant: the player's line is not sent, and the window says why.
        game.RunSeconds(static_cast<float>(draw() % 4));
        Broker().Kill(true);
        REQUIRE(RunWithBroker([] { return !VantorChatService::IsConnect(); }));
        game.RunSeconds(6);
        window->InputField_Chat->SetText(tag + "while down");
        game.Tap("UI_Chat_Channel/Btn_Send");
        game.RunSeconds(0.2);
        CHECK(window->Offline->IsActiveSelf());
        CHECK(window->InputField_Chat->GetText() == tag + "while down");

        // Back: another player speaks before the game has found the broker again, and the game finds it by itself.
        Broker().Start();
        RivalOnBroker after(*VTChatManager::mTestTopic_);
        const int late = 1 + static_cast<int>(draw() % 3);
        for (int line = 0; line < late; ++line) after.Say(tag + "after " + std::to_string(line));
        REQUIRE(RunWithBroker([] { return VantorChatService::IsConnect(); }));
        REQUIRE(RunWithBroker([&] { return Shown(*window, tag + "after " + std::to_string(late - 1)) == 1; }));
        game.RunSeconds(6);
        for (int line = 0; line < early; ++line) CHECK(Shown(*window, tag + "before " + std::to_string(line)) == 1);
        for (int line = 0; line < late; ++line) CHECK(Shown(*window, tag + "after " + std::to_string(line)) == 1);
        // The kept line goes out once it is sent again.
        game.Tap("UI_Chat_Channel/Btn_Send");
        CHECK(after.Heard([&](const MqttMsg& line) { return line.content() == tag + "while down"; }, game));
        game.RunSeconds(6);
    }
}

TEST_CASE_FIXTURE(ChatDuel,
                  "the broker killed during a duel whose rival goes away: the duel ends as it must, with "
                  "the stake back or the prize paid once, and the chat comes back by itself") {
    uint32_t seed = 0;
    bool rivalPlayed = false;
    SUBCASE("seed 4: the rival goes before its first state") {
        seed = 4;
    }
    SUBCASE("seed 9: the rival goes after its first state") {
        seed = 9;
        rivalPlayed = true;
    }
    std::mt19937 draw(seed);
    const int gold = Running<Wallet>().GoldCount();
    const int room = TakeDevicesBet();
    game.WaitFor("UI_InGame", 30);
    plane::SetInvincible(true);
    REQUIRE(game.RunUntil([] { return *PvpMatch::mIsPvpUpdate_; }, 30));
    if (rivalPlayed) {
        PlaneTcp::ReqSetPvpInformation state;
        state.set_roomid(room);
        state.set_pvpinformation(State(0, 100));
        Ask<PlaneTcp::RespSetPvpInformation>(PlaneTcp::SetPvpInformation, state);
    }
    game.RunSeconds(static_cast<float>(1 + draw() % 5));
    Broker().Kill(true);
    // The rival's link goes with it.
    other.reset();
    device.reset();
    REQUIRE(RunWithBroker([] { return !VantorChatService::IsConnect(); }));
    game.RunSeconds(static_cast<float>(draw() % 10));
    Broker().Start();

    if (rivalPlayed) {
        // The rival's last state stays: the player flies on until four waves ahead, and wins the room's prize.
        REQUIRE(game.RunUntil(
            [&] {
                for (int frame = 0; frame < 60 && !game.IsOpen("UI_PvpEnd"); ++frame) pilot.Fly();
                return game.IsOpen("UI_PvpEnd");
            },
            900));
        game.LiftFinger();
        game.WaitFor("UI_PvpEnd/Title", 40);
        CHECK(Running<Wallet>().GoldCount() == gold - kBet + kPrize);
        game.Tap("UI_PvpEnd/Btn_Ok");
    } else {
        // Nobody came in the duel: the game says so, and the server gives the stake back.
        REQUIRE(game.RunUntil([&] { return Running<Wallet>().GoldCount() == gold; }, 30));
        CHECK(std::ranges::any_of(Journey::FindAll("Text_Countdown"), [](const auto& node) {
            const auto label = node->template GetComponent<Text>();
            return label && label->GetText() == Tips::GetShowText(120);
        }));
        CHECK_FALSE(game.IsOpen("UI_PvpEnd"));
    }
    game.WaitFor("UI_Chat_Channel", 60);
    window = UI_Manager::Find<UI_Chat_Channel>();
    REQUIRE(RunWithBroker([] { return VantorChatService::IsConnect(); }));
    game.RunSeconds(1);
    KeepScreen(rivalPlayed ? "DuelBroker_Won" : "DuelBroker_Refunded");
    CHECK(Running<Wallet>().GoldCount() == gold - (rivalPlayed ? kBet - kPrize : 0));
    LedgerAgrees();
}

/// The chat window of a player whose chat starts while the broker is away.
struct ChatAwayAtStart : InChat {
    ChatAwayAtStart() : InChat([] { Broker().Kill(true); }, false) {}
};

TEST_CASE_FIXTURE(ChatAwayAtStart,
                  "the broker away when the chat first starts: a line sent says that the chat cannot be reached, "
                  "stays in the box, and goes out once the broker is back") {
    window->InputField_Chat->SetText("sent while away");
    game.Tap("UI_Chat_Channel/Btn_Send");
    game.RunSeconds(0.5);
    CHECK(window->Offline->IsActiveSelf());
    CHECK(window->InputField_Chat->GetText() == "sent while away");
    KeepScreen("Chat_AwayAtStart");

    // Back: the chat finds it by itself, and joins the room.
    Broker().Start();
    REQUIRE(RunWithBroker([] { return VantorChatService::IsConnect() && *VTChatManager::mHasJoinRoom_; }, 60));
    RivalOnBroker rival(*VTChatManager::mTestTopic_);
    game.RunSeconds(6);
    CHECK_FALSE(window->Offline->IsActiveSelf());
    game.Tap("UI_Chat_Channel/Btn_Send");
    CHECK(rival.Heard([](const MqttMsg& line) { return line.content() == "sent while away"; }, game));
}
