/*
 * Tests the ways to get energy in the energy pop-up: gems, tickets, batteries and a watched video.
 * The fixture gives goods to the game and the server alike and copies the server's stamina into
 * the wallet before opening the window, so both sides start level. A case then notes the energy,
 * clicks or sends an ad event, and checks the gain, the counts left and whether the window stayed
 * open. Successful purchases end by comparing the game with the ledger again.
 */
#include <doctest/doctest.h>

#include "backend/handlers/ItemRows.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/DailyAllowances.h"
#include "protocol/tcp/ReqType.pb.h"
#include "services/sdk/KeloSdkListener.h"
#include "support/Screenshot.h"
#include "support/client/ServedRequests.h"
#include "ui/shop/UI_BuyEnergy_Popup.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

/// The energy pop-up over the menu, with what the player holds given here and on the server.
struct InEnergy : InHangar {
    // Goods must be added on both sides: given to the game alone, they would show up as a ledger
    // difference and the server would not know of them.
    void Give(ItemType type, backend::ItemRow row, int count) {
        Running<Storage>().AddItemToStorage(type, count, true);
        OnServer([row, count](backend::Ledger& ledger) {
            ledger.Grant(backend::Holding::eGoods, backend::GoodsKey(row), count);
        });
    }

    void OpenPopup() {
        // The first battle's entry is left unsettled, so the two sides start from the server's stamina.
        int64_t stamina = 0;
        // The lambda writes to a local by reference and the next line reads it, so the server call
        // has to finish before it returns.
        OnServer([&](backend::Ledger& ledger) { stamina = ledger.Stamina(); });
        Running<Wallet>().SetEnergyValue(static_cast<int>(stamina));
        popup = Open<UI_BuyEnergy_Popup>(UI_BuyEnergy_Popup::NAME);
        game.RunSeconds(0.5);
    }

    int Energy() const { return Running<Wallet>().mStamina_; }

    // Stamina is compared by itself, next to the general list of differences. It can match because
    // OpenPopup started the wallet from the server's value.
    void CheckLedger() {
        CheckNoDifferences(LedgerDifferences());
        int64_t stamina = 0;
        OnServer([&](backend::Ledger& ledger) { stamina = ledger.Stamina(); });
        CHECK(Energy() == stamina);
    }

    // Turns empty when the window closes, which the cases use as their sign of closing. Check it
    // before use after any action that may close the window.
    Handle<UI_BuyEnergy_Popup> popup;
};

}  // namespace

TEST_CASE_FIXTURE(InEnergy, "gems buy 20 energy once a day, and the button then stays dark") {
    GiveGems(300);
    // One purchase is left for the day, so the first click uses it up.
    Manager<DailyAllowances>().mGemBuyEnergyLeftTimes_ = 1;
    OpenPopup();
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("BuyEnergy");
    CHECK(popup->Text_TMP_Time_Gem->GetText().find('1') != std::string::npos);
    const int energy = Energy();
    const int gems = Running<Wallet>().DiamondCount();
    popup->Btn_GemBuy->OnClick();
    // A successful gem purchase closes the window by itself; the extra seconds after it let the
    // gain arrive before the balance is read.
    REQUIRE(game.RunUntil([&] { return !popup; }, 10));
    game.RunSeconds(2);
    CHECK(Energy() == energy + UI_BuyEnergy_Popup::kGemEnergy);
    CHECK(Running<Wallet>().DiamondCount() == gems - UI_BuyEnergy_Popup::kGemPrice);
    CHECK(Manager<DailyAllowances>().mGemBuyEnergyLeftTimes_ == 0);
    CheckLedger();

    // A stored negative count reads as none left.
    Manager<DailyAllowances>().mGemBuyEnergyLeftTimes_ = -3;
    OpenPopup();
    CHECK_FALSE(popup->Btn_GemBuy->IsInteractable());
    // The look is checked apart from the state, as a button could refuse taps and still be drawn
    // as if it took them.
    CHECK_FALSE(button_look::LooksAbleToAct(popup->Btn_GemBuy->GetNode()));
    CHECK(popup->Text_TMP_Time_Gem->GetText().find('0') != std::string::npos);
    // Calls the handler directly although the button is dark: the gems must still be down by just
    // the one price paid earlier.
    popup->Btn_GemBuy->OnClick();
    game.RunSeconds(1);
    CHECK(Running<Wallet>().DiamondCount() == gems - UI_BuyEnergy_Popup::kGemPrice);
}

TEST_CASE_FIXTURE(InEnergy, "the gem purchase tapped twice before the server answers is sent and bought once") {
    GiveGems(300);
    Manager<DailyAllowances>().mGemBuyEnergyLeftTimes_ = 1;
    OpenPopup();
    const int energy = Energy();
    // Made before the taps, so it counts both of them if both are sent.
    const ServedRequests buys(PlaneTcp::BuyEnergy);
    game.TapTwiceInOneFrame(Handle<Node>(&popup->Btn_GemBuy->GetNode()));
    REQUIRE(game.RunUntil([&] { return !popup; }, 10));
    game.RunSeconds(2);
    CHECK(buys.Count() == 1);
    CHECK(Energy() == energy + UI_BuyEnergy_Popup::kGemEnergy);
    CheckLedger();
}

TEST_CASE_FIXTURE(InEnergy, "without 100 gems the gem purchase takes nothing and the window stays") {
    Manager<DailyAllowances>().mGemBuyEnergyLeftTimes_ = 1;
    // Set to zero first, so that the player holds exactly 99 gems, one short of the price,
    // whatever the fixture gave.
    Running<Wallet>().SetDiamondDebug(0);
    GiveGems(99);
    OpenPopup();
    const int energy = Energy();
    popup->Btn_GemBuy->OnClick();
    // Nothing is expected to happen, so there is no event to wait for and a fixed time is run
    // instead.
    game.RunSeconds(1);
    CHECK(popup);
    CHECK(Energy() == energy);
    CHECK(Running<Wallet>().DiamondCount() == 99);
}

TEST_CASE_FIXTURE(InEnergy, "a ticket buys 5 energy; the last ticket closes the window, more keep it open") {
    for (const int tickets : {1, 3}) {
        CAPTURE(tickets);
        // Gives just the difference to the wanted number. The first pass leaves no ticket, so the
        // second gives 3 - 0 = 3.
        Give(ItemType::eMovieTicket, backend::ItemRow::eMovieTicket,
             tickets - Running<Storage>().GetMovieTicketCount());
        // Set again in each pass, so both go from 3 to 2.
        Running<Wallet>().mGetStaminaFreeTimes_ = 3;
        OpenPopup();
        // With a ticket held, the button shows the ticket in place of the video.
        CHECK(popup->Icon_VideoTicket->IsActive());
        CHECK_FALSE(popup->Icon_Video->IsActive());
        const int energy = Energy();
        popup->Btn_VideoBuy->OnClick();
        game.RunSeconds(3);
        CHECK(Energy() == energy + UI_BuyEnergy_Popup::kSmallEnergy);
        CHECK(Running<Storage>().GetMovieTicketCount() == tickets - 1);
        CHECK(Running<Wallet>().mGetStaminaFreeTimes_ == 2);
        // One ticket leaves none and the window must be gone; three leave two and it must still be
        // open.
        CHECK(static_cast<bool>(popup) == (tickets > 1));
        if (popup) {
            CHECK(popup->Btn_VideoBuy->IsInteractable());
            CHECK(popup->Text_TMP_Time->GetText().find('2') != std::string::npos);
            // Closed by hand, since a window with tickets left stays open and the next case of the
            // loop or test needs a clean start.
            popup->ExitWindow();
            game.RunSeconds(1);
        }
        CheckLedger();
    }
}

TEST_CASE_FIXTURE(InEnergy, "two batteries give 10 energy in two taps and leave the button dark") {
    OpenPopup();
    CHECK_FALSE(popup->Btn_BatteryBuy->IsInteractable());
    // The batteries are given while the window is closed, so the window opened next reads the new
    // count.
    popup->ExitWindow();
    game.RunSeconds(1);

    Give(ItemType::ePowerAddItem, backend::ItemRow::ePowerAddItem, 2);
    OpenPopup();
    CHECK(popup->Btn_BatteryBuy->IsInteractable());
    const int energy = Energy();
    // The taps are two seconds apart, so the first is settled before the second; this is two
    // purchases, not a double tap.
    for (int tap = 0; tap < 2; ++tap) {
        popup->Btn_BatteryBuy->OnClick();
        game.RunSeconds(2);
    }
    // Unlike the last ticket, the last battery leaves the window open, and its label and button
    // are read below.
    REQUIRE(popup);
    CHECK(Energy() == energy + 2 * UI_BuyEnergy_Popup::kSmallEnergy);
    CHECK(popup->Text_TMP->GetText().find('0') != std::string::npos);
    CHECK_FALSE(popup->Btn_BatteryBuy->IsInteractable());
    CheckLedger();
}

TEST_CASE_FIXTURE(InEnergy, "the video's shown events leave the window listening, and the finished reward grants") {
    Running<Wallet>().mGetStaminaFreeTimes_ = 5;
    OpenPopup();
    // A held ticket would take the place of the video in this window, so none may be left over.
    REQUIRE(Running<Storage>().GetMovieTicketCount() == 0);
    const int energy = Energy();
    using enum KeloSdk::AdEventType;
    // No video is played: the events are handed straight to the window's callback, with the same
    // arguments and just the event changed.
    popup->OnAdEventCallBack(RewardAdShown, 1, "freevideo", 2);
    popup->OnAdEventCallBack(AdShown, 1, "freevideo", 2);
    game.RunSeconds(0.5);
    // An event that merely says the video is on screen must not close the window, or the finished
    // event would have nobody to receive it.
    REQUIRE(popup);
    popup->OnAdEventCallBack(RewardAdShowFinished, 1, "freevideo", 2);
    REQUIRE(game.RunUntil([&] { return !popup; }, 10));
    game.RunSeconds(2);
    CHECK(Energy() == energy + UI_BuyEnergy_Popup::kSmallEnergy);
    // The finished video uses up one of the five free times.
    CHECK(Running<Wallet>().mGetStaminaFreeTimes_ == 4);
    CheckLedger();
}

TEST_CASE_FIXTURE(InEnergy, "a failed or closed video shuts the window without a grant") {
    Running<Wallet>().mGetStaminaFreeTimes_ = 5;
    OpenPopup();
    const int energy = Energy();
    popup->OnAdEventCallBack(KeloSdk::AdEventType::RewardAdShowFailed, 1, "freevideo", 2);
    game.RunSeconds(1);
    // The window closes here as it does after a reward, so the unchanged energy and the five free
    // times are what tell a failure from a grant.
    CHECK_FALSE(popup);
    CHECK(Energy() == energy);
    CHECK(Running<Wallet>().mGetStaminaFreeTimes_ == 5);
}
