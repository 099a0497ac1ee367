/*
 * Covers the piggy bank from its arithmetic to its sale. The fill of the bar is checked as a plain
 * function, then the window is shown hand-made banks for the states that the server's bank is not
 * in, and at last the server's own bank is bought. The hand-made banks replace the one in the
 * manager, so the server's bank has to be put back before the purchase.
 */
#include <doctest/doctest.h>

#include <cstdlib>

#include "game/offers/PiggyBank.h"
#include "game/payments/RedPoints.h"
#include "game/session/Calendar.h"
#include "game/state/Wallet.h"
#include "protocol/common/Offers.pb.h"
#include "support/Screenshot.h"
#include "ui/shop/offers/UI_PiggyBank.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"

namespace {

// The end is in milliseconds, while the Calendar's time is in seconds, hence the factor of 1000 at
// the calls. With an end of 0 the window hides its countdown.
std::shared_ptr<PiggyBankData> Bank(uint32_t base, uint32_t current, uint32_t cap, int64_t endMs) {
    auto bank = std::make_shared<PiggyBankData>();
    bank->set_payid(239);
    bank->set_basediamond(base);
    bank->set_curdiamond(current);
    bank->set_maxdiamond(cap);
    bank->set_endtime(endMs);
    return bank;
}

}  // namespace

TEST_CASE("the bar of a bank stands where its gems are between base and cap; one that cannot grow is full") {
    // (400 - 100) / (1000 - 100) = 300 / 900, a third: the base is the empty end of the bar, not
    // zero gems.
    CHECK(UI_PiggyBank::Fill(100, 400, 1000) == doctest::Approx(1.0 / 3));
    CHECK(UI_PiggyBank::Fill(100, 100, 1000) == 0.f);
    CHECK(UI_PiggyBank::Fill(100, 1000, 1000) == 1.f);
    // With cap equal to base the range is zero and there is nothing to divide by; this case and a
    // cap below the base both count as full.
    CHECK(UI_PiggyBank::Fill(500, 500, 500) == 1.f);
    CHECK(UI_PiggyBank::Fill(500, 500, 300) == 1.f);
}

TEST_CASE("the piggy bank shows the bank the server holds; breaking it grants those gems and the window closes") {
    InHangar menu;
    // The login brought the week's first bank.
    const auto& held = Manager<PiggyBank>().mPiggyBankData_;
    // held is a reference to the manager's own pointer, so it follows each later change of bank,
    // down to the next one after the sale.
    REQUIRE(held);
    CHECK(held->payid() == 239);
    CHECK(held->curdiamond() == 300);

    {
        // A copy of the pointer, unlike held: it keeps the login's bank while the manager holds
        // the hand-made ones.
        const auto server = held;
        Manager<RedPoints>().CheckPiggBank(Bank(100, 400, 1000, 0));
        const auto window = menu.Open<UI_PiggyBank>(UI_PiggyBank::kName);
        CHECK(window->Text_Initial->GetText() == "100");
        CHECK(window->Text_Finish->GetText() == "1000");
        CHECK(window->Text_GemNum->GetText() == "400");
        CHECK(window->Slider_PiggyBank->Fraction() == doctest::Approx(1.0 / 3));
        CHECK(window->Text_Tips->IsActiveSelf());
        CHECK_FALSE(window->Text_MaxLevel->IsActiveSelf());
        CHECK_FALSE(window->Text_EndTime->GetNode().IsActiveSelf());

        // Full, and an end an hour away in minutes; a second more in hours.
        const int64_t now = Calendar::GetTimeStamp(false);
        Manager<RedPoints>().CheckPiggBank(Bank(100, 1000, 1000, (now + 3600) * 1000));
        // The gems changed, so the whole window is drawn again. The later change of only the end
        // needs no more than RefreshTime.
        window->initUI();
        window->RefreshTime();
        CHECK(window->Text_MaxLevel->IsActiveSelf());
        CHECK(window->Img_Offer->IsActiveSelf());
        CHECK_FALSE(window->Text_Tips->IsActiveSelf());
        CHECK(window->Text_EndTime->GetText() == "60:00");
        Manager<RedPoints>().CheckPiggBank(Bank(100, 1000, 1000, (now + 3601) * 1000));
        window->RefreshTime();
        CHECK(window->Text_EndTime->GetText() == "01:00:01");
        window->Close(true);
        menu.game.RunSeconds(0.5);
        // Puts the login's bank back, so that the window opened next shows 300 gems again.
        Manager<RedPoints>().CheckPiggBank(server);
    }

    const auto window = menu.Open<UI_PiggyBank>(UI_PiggyBank::kName);
    menu.game.RunSeconds(0.6);
    CHECK(window->Text_GemNum->GetText() == "300");
    // The server's bank still fills: it has no end time to count down to.
    CHECK_FALSE(window->Text_EndTime->GetNode().IsActiveSelf());
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("PiggyBank");

    // Counted before the sale, so that the wait below asks for exactly 300 more.
    const int gems = Running<Wallet>().DiamondCount();
    BuyThroughStore(menu.game, "UI_PiggyBank/Btn_PiggyBank");
    REQUIRE(menu.game.RunUntil([&] { return Running<Wallet>().DiamondCount() == gems + 300; }, 20));
    menu.game.WaitFor("UI_GotItem");
    // The bank after the sale is the next one, fetched while the got-items pop-up shows.
    REQUIRE(menu.game.RunUntil([&] { return held && held->payid() == 240; }, 10));
    // The sale alone does not close the window: it stays under the pop-up and goes once that is
    // put away.
    CHECK(menu.game.IsOpen("UI_PiggyBank"));
    for (int tap = 0; tap < 10 && menu.game.IsOpen("UI_GotItem"); ++tap) {
        menu.game.RunSeconds(1);
        menu.game.TapAt({360.f, 640.f});
    }
    menu.game.WaitUntilGone("UI_GotItem");
    menu.game.RunSeconds(0.5);
    CHECK_FALSE(menu.game.IsOpen("UI_PiggyBank"));
    CheckNoDifferences(InHangar::LedgerDifferences());
}
