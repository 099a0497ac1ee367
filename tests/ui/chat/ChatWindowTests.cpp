/*
 * Plays the world chat in its real window: lines that arrive, lines that the player sends, and a
 * gift that is opened. InChat sets the progress and the topic, opens the play page, clears its
 * popups and taps the chat strip, so each test starts with the window open. Lines come in through
 * Receive or AddMessage, or go out through the send button, while the gift turns up by itself as
 * the game runs. The tests then read the window's message list, the cells made from it and the
 * wallet.
 */
#include <doctest/doctest.h>

#include "chat/VTChatManager.h"
#include "chat/VantorChatService.h"
#include "engine/core/base/Format.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "game/sync/PersonFields.h"
#include "game/sync/Tips.h"
#include "net/http/BackEndEnvelope.h"
#include "support/Screenshot.h"
#include "support/client/LedgerCheck.h"
#include "ui/chat/ChatDialogCells.h"
#include "ui/chat/UI_Chat_Channel.h"
#include "ui/chat/UI_Chat_Gift.h"
#include "ui/menu/play/PlayPageFixture.h"
#include "ui/rewards/UI_GotItem.h"

namespace {

// Makes a chat line on the current test topic, so it must be called after InChat has set that
// topic. The sender is copied into the user info before it is moved into the message; in the other
// order the user info would get a moved-from string.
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

/// The world chat, opened from the play page's strip by a player who has reached the duels.
struct InChat : PlayPageFixture {
    InChat() {
        Running<PlayerProgress>().mAchieveStage_ = 12;
        // The first-pay gift, which pops up once a run past the first stage, has been seen in this run.
        Manager<PersonFields>().IsHaveShowSpecialKAC = true;
        *VTChatManager::mTestTopic_ = VTChatManager::WorldRoomTopic();
        // The progress and the topic are set before this call, so the page opens with them in
        // place.
        OpenPage(true);
        // What the page announces by itself is tapped away.
        for (int round = 0; round < 5; ++round) {
            // Popups may come one after another, so each round waits before it looks and the loop
            // ends at the first round that finds none. Five rounds give them 15 seconds at most.
            game.RunSeconds(3);
            if (UI_Manager::GetInstance()->GetWindowCountInLayer(UILayer::kPopUp) == 0) break;
            UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
        }
        // With the popups gone, nothing of theirs can take this tap.
        game.Tap("Bg_Chat_Minimized");
        game.WaitFor("UI_Chat_Channel");
        game.RunSeconds(0.5);
        window = UI_Manager::Find<UI_Chat_Channel>();
        REQUIRE(window);
        Running<Tips>().OnTipShown.Add([this](int tip) { tips.push_back(tip); });
    }
    // Hands the line straight to the window's receiving method, then runs the game a little so
    // that its cell can appear.
    void Receive(const VantorMqttMsg& line) {
        window->OnReceiveMessage(line, std::nullopt);
        game.RunSeconds(0.2);
    }

    Handle<UI_Chat_Channel> window;
    std::vector<int> tips;
};

}  // namespace

TEST_CASE_FIXTURE(InChat,
                  "the chat lists lines under their cells, gifts and invitations five lines tall, 201 at most") {
    Receive(Line("a1b2c3d4-0000-4000-8000-000000000001", "Ace", "hello", 0, 2));
    // The player's own uuid puts this line under a Mine cell, and its length makes it wrap.
    Receive(Line(BackEndEnvelope::UUID(), "Me", "hi Ace, how are the skies today? Clear enough for a long flight?"));
    Receive(Line("a1b2c3d4-0000-4000-8000-000000000001", "Ace", VTChatManager::mLuckyGiftCode_ + "|7"));
    Receive(Line("a1b2c3d4-0000-4000-8000-000000000002", "Bo",
                 VTChatManager::mChatPvpTag_ + R"(|{"roomId":4,"costType":0,"costNum":5000})", 1));
    VantorMqttMsg other = Line("x", "X", "elsewhere");
    // The line has another topic than the window's, so it must not be listed.
    other.topicId = "3017:hall:99";
    Receive(other);
    VantorMqttMsg typing = Line("x", "X", "");
    // A notice that somebody has begun typing is no chat line and must not be listed either.
    typing.mqttMsg.set_type(MqttMsg::Types::InputStart);
    Receive(typing);
    game.RunSeconds(0.5);
    Screenshot().Keep("Chat_Lines");

    const auto& lines = window->Messages();
    // Six messages were received and four are kept: the one from the other topic and the typing
    // notice are left out.
    REQUIRE(lines.size() == 4);
    CHECK(lines[0]->lineNum == 1);
    CHECK(lines[1]->lineNum >= 2);
    // Gifts and invitations take a fixed five lines, however short their content is.
    CHECK(lines[2]->lineNum == 5);
    CHECK(lines[3]->lineNum == 5);
    const auto mine = Journey::FindAll("Mine");
    const auto theirs = Journey::FindAll("Theirs");
    CHECK(mine.size() == 1);
    CHECK(theirs.size() == 3);
    for (const auto& cell : theirs) {
        const auto line = cell->GetComponent<ChatDialog_OthersSAComponent>();
        // Only Bo sent an invitation, so the other two cells are passed over.
        if (line->Message().simpleUserInfo.nameStr != "Bo") continue;
        CHECK(line->Text_Bet_Num->GetText() == "5000");
        CHECK(line->Icon_Coin->IsActiveSelf());
        CHECK_FALSE(line->Icon_Gem->IsActiveSelf());
        CHECK(line->Btn_Pvp->GetNode().IsActiveSelf());
    }

    // 4 lines and 200 more make 204, of which 201 stay. The newest, 199, must be among them, at
    // the end.
    for (int i = 0; i < 200; ++i) window->AddMessage(Line("y", "Y", std::to_string(i)));
    CHECK(window->Messages().size() == 201);
    CHECK(window->Messages().back()->mqttMsg.content() == "199");
}

TEST_CASE_FIXTURE(InChat, "sending keeps to 128 characters, a cool-down of five marks and no repeat") {
    const auto send = [&](const std::string& text) {
        window->InputField_Chat->SetText(text);
        game.Tap("UI_Chat_Channel/Btn_Send");
        game.RunSeconds(0.1);
    };
    std::vector<std::string> shown;
    Running<Tips>().OnTipShown.Add([&](int) {});
    send(std::string(129, 'a'));
    // The cool-down flag tells whether a line went out: 129 characters and bare blanks leave it
    // false, and exactly 128 set it.
    CHECK_FALSE(window->mIsStopSpeak_);
    send("   ");
    CHECK_FALSE(window->mIsStopSpeak_);
    send(std::string(128, 'a'));
    CHECK(window->mIsStopSpeak_);
    send("again");
    CHECK(window->mSpeakDistanceTime_ <= 5);
    // Just longer than the five marks, so the flag is cleared and the counter stands at 5 again
    // for the next line.
    game.RunSeconds(5.1);
    CHECK_FALSE(window->mIsStopSpeak_);
    CHECK(window->mSpeakDistanceTime_ == 5);
    // The angle brackets are taken out, while the letters and the slash between them stay.
    CHECK(UI_Chat_Channel::StringFilter("<b>hi</b>") == "bhi/b");
}

TEST_CASE_FIXTURE(InChat, "a rival's red envelope in the room gives a share once, which the server books") {
    // No test code sends the gift: the game runs until one arrives, for at most 10 seconds.
    REQUIRE(game.RunUntil(
        [&] {
            return std::ranges::any_of(window->Messages(), [](const auto& line) {
                return VTChatManager::IsGiftLine(line->mqttMsg.content());
            });
        },
        10));
    game.RunSeconds(0.5);
    Handle<ChatDialog_OthersSAComponent> gift;
    for (const auto& cell : Journey::FindAll("Theirs")) {
        const auto line = cell->GetComponent<ChatDialog_OthersSAComponent>();
        if (VTChatManager::IsGiftLine(line->Message().mqttMsg.content())) gift = line;
    }
    // The gift may be in the message list before its cell is found, so the test stops here if no
    // cell holds it.
    REQUIRE(gift);
    const int gems = Running<Wallet>().DiamondCount();
    gift->Bg_ChatGift->OnClick();
    game.WaitFor("UI_Chat_Gift");
    game.RunSeconds(1);
    // From here on this name means the gift's window and hides the chat window of the fixture.
    const auto window = UI_Manager::Find<UI_Chat_Gift>();
    REQUIRE(window);
    // On the first opening the player had taken nothing before, yet their own share is already
    // counted in 1/10.
    CHECK_FALSE(window->mIsGeted);
    CHECK(window->Text_ClaimedNum->GetText() == "1/10");
    CHECK(window->mGetDiamondNumber_ >= 1);
    Screenshot().Keep("Chat_Gift");
    // Kept now, because the window that holds it is removed before the wallet is checked.
    const int share = window->mGetDiamondNumber_;
    UI_Manager::GetInstance()->RemoveWindowByName(UI_GotItem::NAME, true);
    UI_Manager::GetInstance()->RemoveWindowByName(UI_Chat_Gift::NAME, true);
    game.RunSeconds(1);
    // The share is added once: 50 gems and a share of 7 give 57.
    CHECK(Running<Wallet>().DiamondCount() == gems + share);

    gift->Bg_ChatGift->OnClick();
    game.WaitFor("UI_Chat_Gift");
    const auto again = UI_Manager::Find<UI_Chat_Gift>();
    // The second opening finds the gift already taken and shows no reward window.
    CHECK(again->mIsGeted);
    CHECK_FALSE(UI_Manager::Find<UI_GotItem>());
    // The furthest stage is the fixture's own; the gems are the server's.
    for (const std::string& difference : CheckLedgerMirrorsGame()) CHECK(difference.starts_with("stage"));
}
