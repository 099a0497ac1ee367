/*
 * Plays the prompt that gives a reward for a ticket or a video, and checks what each way out
 * reports to the caller. Prompt starts a game, hands out tickets, pops the window and records the
 * result modes, the close action and the cancels. Mode 1 stands for a ticket and mode 0 for a
 * video. When tickets remain after paying, the caller gets a close action; otherwise the action is
 * empty and the window closes by itself.
 */
#include <doctest/doctest.h>

#include "data/rewards/ChargePointInfo.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/payments/Purchases.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "support/game/NewPlayer.h"
#include "ui/menu/rewards/UI_Video_AdOrTickets.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

/// A prompt played without the server, with what its callbacks heard.
struct Prompt {
    // The callbacks capture this, so a Prompt must stay where it was built while its window can
    // still call them. Tickets are given before the window opens, so that it starts with the right
    // count.
    explicit Prompt(int tickets) {
        game.Start();
        SessionFlags::IsUseTcp = false;
        if (tickets > 0) NewPlayer::Give(ItemType::eMovieTicket, tickets);
        UI_Video_AdOrTickets::PopRewardAdOrTicket(
            [this](int mode, std::function<void()> close) {
                modes.push_back(mode);
                // Stored even when empty, since that is how the tests tell whether closing was
                // left to the caller.
                closeAction = std::move(close);
            },
            [this] { ++cancels; }, 0);
        prompt = UI_Manager::Find<UI_Video_AdOrTickets>();
        REQUIRE(prompt);
        game.RunSeconds(0.5);
    }
    // The flag is static and would otherwise carry over into the tests that follow.
    ~Prompt() { SessionFlags::IsUseTcp = true; }

    NewPlayer game;
    Handle<UI_Video_AdOrTickets> prompt;
    std::vector<int> modes;
    std::function<void()> closeAction;
    int cancels = 0;
};

}  // namespace

TEST_CASE("the ticket count reads over 1, red without a ticket and yellow with one") {
    CHECK(UI_Video_AdOrTickets::TicketText(0) == "<color=#FF0000>0</color>/1");
    CHECK(UI_Video_AdOrTickets::TicketText(1) == "<color=#FFDF04>1</color>/1");
    CHECK(UI_Video_AdOrTickets::TicketText(3) == "<color=#FFDF04>3</color>/1");
}

TEST_CASE("with tickets left the prompt stays open for the caller to close") {
    Prompt three(3);
    three.prompt->Btn_VideoTicket->OnClick();
    CHECK(three.modes == std::vector<int>{1});
    CHECK(three.closeAction);
    CHECK(NewPlayer::CountOf(ItemType::eMovieTicket) == 2);
    CHECK(three.prompt->Text_VideoTicket_Count->GetText() == UI_Video_AdOrTickets::TicketText(2));
    // For 0.3 s of real time nothing answers, even with the game stopped.
    Time::SetScale(0.f);
    CHECK_FALSE(three.prompt->Btn_VideoTicket->IsInteractable());
    // This is just past the 0.3 s. The scale is still 0, so a lock that counted game time would
    // not lift here.
    three.game.RunSeconds(0.35);
    CHECK(three.prompt->Btn_VideoTicket->IsInteractable());
    Time::SetScale(1.f);
    three.closeAction();
    three.game.RunSeconds(0.2);
    // The handle reads as empty once the window is gone. Closing through the action is no cancel,
    // so that count stays at 0.
    CHECK_FALSE(three.prompt);
    CHECK(three.cancels == 0);
}

TEST_CASE("the last ticket calls back with no close action, and the prompt closes by itself") {
    Prompt one(1);
    one.prompt->Btn_VideoTicket->OnClick();
    CHECK(one.modes == std::vector<int>{1});
    CHECK_FALSE(one.closeAction);
    one.game.RunSeconds(0.2);
    CHECK_FALSE(one.prompt);
}

TEST_CASE("without a ticket the prompt stays, and outside battle it points to the shop") {
    Prompt none(0);
    CHECK(none.prompt->Text_VideoTicket_Count->GetText() == UI_Video_AdOrTickets::TicketText(0));
    none.prompt->Btn_VideoTicket->OnClick();
    none.game.RunSeconds(0.5);
    // The click reports no result and leaves the prompt open; it just brings up the notice.
    CHECK(none.modes.empty());
    CHECK(none.prompt);
    CHECK(UI_Manager::GetInstance()->IsWindowExist("UI_Tips_VideoTicket_Lack"));
    // With the price of the gold supply, apart from the words before it.
    const auto supply = Running<Purchases>().GetChargeInfoByType(ChargeType::eSupplyGold);
    REQUIRE(supply);
    const Handle<Node> notice = UI_Manager::GetInstance()->GetWindow("UI_Tips_VideoTicket_Lack");
    const std::string text = notice->FindDescendant("Text_Desc2")->GetComponent<Text>()->GetText();
    // The price is read from the charge data, not written out here. The space in front makes the
    // check fail if the price runs into the word before it.
    CHECK(text.ends_with(" " + supply->price_real + "."));
}

TEST_CASE("a video watched to its end calls back once with no close action, and closes the prompt") {
    Prompt video(0);
    // The advert's event is handed in directly, so no video has to play.
    video.prompt->OnAdEventCallBack(KeloSdk::AdEventType::RewardAdShowFinished, 1, "freevideo", 2);
    video.game.RunSeconds(0.5);
    CHECK(video.modes == std::vector<int>{0});
    CHECK_FALSE(video.closeAction);
    CHECK_FALSE(video.prompt);
}

TEST_CASE("the close button, the backdrop and the back key each cancel once, with no result") {
    for (int road = 0; road < 3; ++road) {
        CAPTURE(road);
        // Each road needs a prompt of its own, because cancelling closes it. With two tickets in
        // hand, the empty list of modes shows that a cancel does not pay with one.
        Prompt cancel(2);
        if (road == 0) cancel.prompt->Btn_Close->OnClick();
        if (road == 1) cancel.prompt->Panel->OnClick(PointerEvent{});
        if (road == 2) BackKeyControl::GetInstance()->removeMostTopUIWindow();
        cancel.game.RunSeconds(0.5);
        CHECK_FALSE(cancel.prompt);
        CHECK(cancel.cancels == 1);
        CHECK(cancel.modes.empty());
    }
}
