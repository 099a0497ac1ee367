/*
 * Opens real windows over a running main menu and checks two signals: whether a button looks able
 * to act, and whether a price is drawn in red. Each subcase sets up the wallet, items or timers,
 * opens the window, lets some game time pass and then looks up nodes by name. doctest runs the
 * test case from the top for each subcase, so each one starts from a new player with 20 diamonds
 * and 2760 gold. Several subcases loop over a short and a sufficient holding, so both outcomes
 * come from the same checks.
 */
#include <doctest/doctest.h>

#include "data/items/ItemType.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/offers/FreeChests.h"
#include "game/session/Calendar.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/PersonFields.h"
#include "support/game/NewPlayer.h"
#include "tables/Weapon.h"
#include "ui/battle/revive/UI_Revive.h"
#include "ui/hangar/UI_Equip_Popup.h"
#include "ui/homeland/UI_Home_FortChest.h"
#include "ui/menu/pass/UI_Token_Optional.h"
#include "ui/menu/rewards/UI_Video_AdOrTickets.h"
#include "ui/modes/endless/UI_Endless_OpenChest.h"
#include "ui/modes/expedition/UI_Expedition_WaitResurrection.h"
#include "ui/shop/UI_BuyEnergy_Popup.h"
#include "ui/shop/UI_LackShop_Gem.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

// A missing node ends the test case through REQUIRE, so a renamed button cannot pass as one that
// merely looks unable.
bool LooksAble(const Handle<Node>& window, std::string_view button) {
    const Handle<Node> found = window->FindDescendant(button);
    REQUIRE(found);
    return button_look::LooksAbleToAct(*found);
}

/// Whether the label is drawn in the danger colour, as a price that the player cannot pay.
bool IsRed(const Handle<Node>& window, std::string_view label) {
    const Handle<Node> found = window->FindDescendant(label);
    REQUIRE(found);
    const Color color = found->GetComponent<Text>()->GetColor();
    // Bounds on red and green stand in for an exact shade. White fails although its red is 1,
    // because its green is 1 as well.
    return color.r > 0.6f && color.g < 0.35f;
}

}  // namespace

TEST_CASE("a button that cannot act looks so, and a price that cannot be paid is red") {
    NewPlayer game;
    game.Start("Scene_MainMenu");
    Wallet& wallet = Running<Wallet>();
    // These two amounts are the short side of the comparisons below: 20 lies under the gem prices
    // tested as unpayable, and 2760 under the fort chest's 5000 gold.
    wallet.SetDiamondValue(20);
    wallet.SetGoldValue(2760);

    SUBCASE("the battery's Use with none, and the energy's gems not held") {
        const auto window = UI_Manager::Open<UI_BuyEnergy_Popup>();
        game.RunSeconds(0.5);
        CHECK_FALSE(LooksAble(window->GetNode(), "Btn_BatteryBuy"));
        CHECK(IsRed(window->GetNode(), "Text_GemPrice"));
        CHECK_FALSE(LooksAble(window->GetNode(), "Btn_GemBuy"));
        // Gems that come while it is open, as from the shortage offer, make the price payable at once.
        wallet.SetDiamondValue(100);
        // No frame runs between the wallet change and this check, so the open window has to
        // restyle its button and price within the wallet's own call.
        CHECK(LooksAble(window->GetNode(), "Btn_GemBuy"));
        CHECK_FALSE(IsRed(window->GetNode(), "Text_GemPrice"));
        wallet.SetDiamondValue(20);
        // The video row's button says in a word what its tap does.
        CHECK(window->Icon_Video->IsActive());
        CHECK(window->Icon_Video->FindDescendant("Label")->GetComponent<Text>()->GetText() == "Watch");
        window->Close();
        // The batteries are given while the window is closed, so the second window has to read the
        // count when it opens.
        NewPlayer::Give(ItemType::ePowerAddItem, 2);
        wallet.SetDiamondValue(100);
        const auto again = UI_Manager::Open<UI_BuyEnergy_Popup>();
        game.RunSeconds(0.5);
        CHECK(LooksAble(again->GetNode(), "Btn_BatteryBuy"));
        CHECK_FALSE(IsRed(again->GetNode(), "Text_GemPrice"));
        CHECK(LooksAble(again->GetNode(), "Btn_GemBuy"));
        again->Close();
        // Holding a ticket switches the video row from Icon_Video with "Watch" to Icon_VideoTicket
        // with "Use".
        NewPlayer::Give(ItemType::eMovieTicket, 2);
        const auto ticket = UI_Manager::Open<UI_BuyEnergy_Popup>();
        game.RunSeconds(0.5);
        CHECK(ticket->Icon_VideoTicket->IsActive());
        CHECK(ticket->Icon_VideoTicket->FindDescendant("Label")->GetComponent<Text>()->GetText() == "Use");
    }
    SUBCASE("spending 80 gems while holding 20, then 20") {
        // The second pair is the boundary: spending 20 while holding exactly 20 must still be
        // allowed, while 80 is not.
        for (const auto& [spend, able] : {std::pair{80, false}, std::pair{20, true}}) {
            CAPTURE(spend);
            const auto window =
                UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Tips_SpendGem>(UI_Tips_SpendGem::NAME);
            window->InitWithData(spend);
            game.RunSeconds(0.5);
            CHECK(LooksAble(window->GetNode(), "Btn_Confirm") == able);
            window->Close();
            // The next pass opens the same window again, so the closing one is given half a second
            // first.
            game.RunSeconds(0.5);
        }
    }
    SUBCASE("redeeming vouchers with nothing picked, then one") {
        NewPlayer::Give(ItemType::eSelfSelectCard, 3);
        const auto window =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Token_Optional>(UI_Token_Optional::NAME);
        window->InitWithData(ItemType::eSelfSelectCard, false);
        game.RunSeconds(0.5);
        CHECK_FALSE(LooksAble(window->GetNode(), "Btn_Confirm"));
        // The pick arrives as a refresh message instead of a tap, and the check follows without a
        // frame, so the window must update its button while handling the message.
        UI_Manager::Refresh("TokenOption_AddCount", "0");
        CHECK(LooksAble(window->GetNode(), "Btn_Confirm"));
    }
    SUBCASE("a piece's Upgrade with no parts, then with the one that it costs") {
        // Both passes show this one piece; only the part given in the second pass differs, so a
        // change in the button's look comes from the part.
        const auto piece = NewPlayer::Give(tables::Weapon::kTable, "PulsePurple");
        for (const bool held : {false, true}) {
            CAPTURE(held);
            if (held) NewPlayer::Give(ItemType::eMaterialWeapon, 1);
            const auto window = UI_Manager::Open<UI_Equip_Popup>();
            window->InitWithData(piece, EquipGoodPos::eNone);
            game.RunSeconds(0.5);
            CHECK(LooksAble(window->GetNode(), "Btn_Equip_Upgrade") == held);
            window->Close();
            game.RunSeconds(0.5);
        }
    }
    SUBCASE("the gems beside a hurry: the endless chest's opening and the expedition's repair, then held") {
        Manager<TutorialFlags>().mEndlessTutorValue_ = 1;
        Running<Storage>().AddItemToStorage(ItemType::eGoldChest, 1, true);
        Manager<FreeChests>().CheckChestData();
        // Set after CheckChestData, so the time stamp of ten minutes ago stands whatever that call
        // does to the chest data.
        Manager<DailyAllowances>().mGoldChestTimeStamp = Calendar::GetTimeStamp(false) - 600;
        ExpeditionRun& run = Manager<ExpeditionRun>();
        run.mIsNeedRevive_ = true;
        run.mReviveTime_ = Calendar::GetTimeStamp(false);
        for (const bool held : {false, true}) {
            CAPTURE(held);
            // The larger sum has to cover both windows' prices, since one wallet serves the chest
            // and the repair in the same pass.
            wallet.SetDiamondValue(held ? 100'000 : 20);
            const auto chest =
                UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Endless_OpenChest>(UI_Endless_OpenChest::kName);
            chest->InitWith(1);
            const auto repair = UI_Manager::Open<UI_Expedition_WaitResurrection>();
            game.RunSeconds(1.5);
            // The two signals are opposites: without the gems the price is red and the button
            // looks unable, and with them both turn round. Hence != for the colour and == for the
            // button.
            CHECK(IsRed(chest->GetNode(), "Text_GemNum") != held);
            CHECK(LooksAble(chest->GetNode(), "Btn_UnlockGem") == held);
            // Guards the premise of the first pass: if the repair cost 20 gems or less, the 20
            // held would pay for it and the red price could not be expected.
            CHECK(repair->CostGems() > 20);
            CHECK(IsRed(repair->GetNode(), "Text_GemNum") != held);
            CHECK(LooksAble(repair->GetNode(), "Btn_SkipGem") == held);
            chest->Close();
            repair->Close();
            game.RunSeconds(0.5);
        }
    }
    SUBCASE("the revive's 30 gems while holding 20, then 100") {
        for (const bool held : {false, true}) {
            CAPTURE(held);
            wallet.SetDiamondValue(held ? 100 : 20);
            const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Revive>(UI_Revive::kName);
            game.RunSeconds(0.3);
            // The price of 30 lies between the two holdings, 20 and 100, which is what makes one
            // pass fail to pay and the other succeed.
            CHECK(window->GetNode().FindDescendant("Text_GemPrice")->GetComponent<Text>()->GetText() == "30");
            CHECK(IsRed(window->GetNode(), "Text_GemPrice") != held);
            CHECK(LooksAble(window->GetNode(), "Btn_GemRevive") == held);
            window->Close();
            game.RunSeconds(0.5);
        }
    }
    SUBCASE("the fort chest's gold and gem prices, neither held") {
        // A single gold price of 5000 is put in place, above the 2760 held, so the gold button's
        // state does not hang on the stored list.
        Manager<PersonFields>().mCannonBoxOpenGoldList_ = {5000};
        const auto window = UI_Manager::Open<UI_Home_FortChest>();
        game.RunSeconds(0.5);
        CHECK(IsRed(window->GetNode(), "Text_TMP_Gold_Num"));
        CHECK(IsRed(window->GetNode(), "Text_TMP_Gem_Num"));
        CHECK_FALSE(LooksAble(window->GetNode(), "Btn_BuyGoldChest"));
        CHECK_FALSE(LooksAble(window->GetNode(), "Btn_BuyGemChest"));
    }
    SUBCASE("the video ticket road with no ticket, then with one") {
        for (const bool held : {false, true}) {
            CAPTURE(held);
            if (held) NewPlayer::Give(ItemType::eMovieTicket, 1);
            const auto window =
                UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Video_AdOrTickets>(UI_Video_AdOrTickets::NAME);
            game.RunSeconds(0.5);
            CHECK(LooksAble(window->GetNode(), "Btn_VideoTicket") == held);
            // Watching an ad needs no ticket, so this button must look able in both passes.
            CHECK(LooksAble(window->GetNode(), "Btn_VideoAd"));
            window->Close();
            game.RunSeconds(0.5);
        }
    }
}
