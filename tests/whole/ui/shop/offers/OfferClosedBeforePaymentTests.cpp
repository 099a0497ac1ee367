/*
 * Buys each offer of a table through the store while the window that sold it is already gone, and
 * checks that the game still marks the offer as ended. Every row brings its own setup, window,
 * button and end condition as callables, so a single loop drives them all. The order is what
 * matters: the purchase is started from the window, the window is removed while the store's dialog
 * waits, and only then is the purchase confirmed. An ending that hung on the window being alive
 * would fail here. The loop then clears the reward pop-ups and checks the ledger.
 */
#include <doctest/doctest.h>

#include <functional>
#include <string>
#include <string_view>

#include "backend/ledger/Counters.h"
#include "data/items/ItemData.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/ending/FailureOffer.h"
#include "game/offers/BehaviourOffers.h"
#include "game/offers/GiftOffers.h"
#include "game/offers/SupplyOffers.h"
#include "game/offers/UserDistinctOffer.h"
#include "game/session/Calendar.h"
#include "game/sync/OfferLists.h"
#include "ui/shop/offers/FirstPayGifts.h"
#include "ui/shop/offers/TimedPacks.h"
#include "ui/shop/offers/UI_OfferGift_FlashSale.h"
#include "ui/shop/offers/UI_OfferGift_PerfectEpic.h"
#include "ui/shop/offers/UI_OfferGift_YouNeed.h"
#include "ui/shop/offers/UpgradeMaterialOffers.h"
#include "ui/shop/offers/ValuePacks.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

/// An offer that ends once bought: how it is put up, where it is bought, and whether the game holds it bought.
struct Offer {
    // Used only to tell in a failure report which row was running.
    std::string_view name;
    std::string_view window;
    // Must leave the window open and the offer running, and needs a live InHangar, as it reaches
    // into the managers.
    std::function<void()> putUp;
    std::string button;
    // Polled until true, so it reads the manager's state afresh at each call. It must be false
    // right after putUp.
    std::function<bool()> ended;
};

// Building the table touches no manager: the work sits in lambdas that run later. That is why the
// loop can call this before the first InHangar exists.
std::vector<Offer> Offers() {
    return {
        {"the rare equipment supply", UI_OfferGift_YouNeed::kName,
         [] {
             SupplyOffers& supply = Manager<SupplyOffers>();
             supply.mEquipSupplyType_ = 1;
             supply.mEquipSupplyTime_ = Calendar::GetTimeStamp(false);
             // Comes after the type and time are set, and is expected to fill the equipment list
             // with two pieces.
             supply.SetBlueEquipSupplyData();
             // The end condition asks for an empty list, so a list that had not been filled would
             // make half of it true before the sale.
             REQUIRE(supply.mSupplyEquipments_.size() == 2);
             UI_OfferGift_YouNeed::Open()->ShowBlueEquipSupply();
         },
         "YouNeed_RareEquip/Btn_BuyRareEquip",
         [] {
             const SupplyOffers& supply = Manager<SupplyOffers>();
             // Both the type and the list have to be cleared; either one left over means the
             // supply still counts as running.
             return supply.mEquipSupplyType_ == 0 && supply.mSupplyEquipments_.empty();
         }},
        {"the material supply", UI_OfferGift_UpgradeMaterial_Equip::kName,
         [] {
             SupplyOffers& supply = Manager<SupplyOffers>();
             // Type and level both start away from the eNone and 0 that the end condition waits
             // for, and the window is opened with these same two values.
             supply.mEquipMTSupplyType_ = GoodType::eAmor;
             supply.mEquipMTSupplyLv_ = 35;
             supply.mEquipMTSupplyTime_ = Calendar::GetTimeStamp(false);
             UI_Manager::GetInstance()
                 ->CreateAndAddWindowByName<UI_OfferGift_UpgradeMaterial_Equip>(
                     UI_OfferGift_UpgradeMaterial_Equip::kName)
                 ->InitWithData(supply.mEquipMTSupplyType_, supply.mEquipMTSupplyLv_, false);
         },
         "UI_OfferGift_UpgradeMaterial_Equip/Btn_Buy",
         [] {
             const SupplyOffers& supply = Manager<SupplyOffers>();
             return supply.mEquipMTSupplyType_ == GoodType::eNone && supply.mEquipMTSupplyLv_ == 0;
         }},
        {"the epic set", UI_OfferGift_PerfectEpic::kName,
         [] { UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_OfferGift_PerfectEpic::kName); },
         "UI_OfferGift_PerfectEpic/Btn_Buy2", [] { return Manager<GiftOffers>().mIsBuyEpicGift_; }},
        {"the boost pack of a failed stage", UI_OfferGift_BoostPack::kName,
         [] {
             // A payer who failed stage 8 twice: the server sells the pack so far.
             InHangar::ReachStage(8);
             // The paid total goes into the server's ledger, while the pay tag below belongs to
             // the client's FailureOffer. The test sets each side itself.
             InHangar::OnServer(
                 [](backend::Ledger& ledger) { ledger.SetCounter(backend::counters::kTotalPaidCents, 99); });
             FailureOffer& offer = Manager<FailureOffer>();
             offer.mCurStageFailedGiftIndex_ = 8;
             offer.mCurStageFailedGiftPayTag_ = true;
             // The start time is also the end marker: the row counts as ended when it is back at
             // 0.
             offer.mCurStageFailedGiftStartTime_ = Calendar::GetTimeStamp(false);
             UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_OfferGift_BoostPack::kName);
         },
         "UI_OfferGift_BoostPack/Btn_Buy", [] { return Manager<FailureOffer>().mCurStageFailedGiftStartTime_ == 0; }},
        {"the pilots' flash sale", UI_OfferGift_FlashSale::kName,
         [] {
             REQUIRE(Running<OfferLists>().mUserDistinctGiftsList.size() == 6);
             UserDistinctOffer& state = Manager<UserDistinctOffer>();
             state.UD_RecordIndex1_ = 4;
             state.UD_RecordIndex2_ = 0;
             state.UD_RecordTimestamp_ = Calendar::GetTimeStamp(false);
             // Starts with no bit set. Buying with the first button must set bit 0; the test masks
             // with 1, so another bit alone would not end the row.
             state.UD_BoughtIndexBit_ = 0;
             UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_OfferGift_FlashSale::kName);
         },
         "UI_OfferGift_FlashSale/Btn_Buy_1", [] { return (Manager<UserDistinctOffer>().UD_BoughtIndexBit_ & 1) != 0; }},
        {"the first-pay gift offered on a return", UI_OfferGift_SpecialGift_Comet::kName,
         [] {
             SupplyOffers& supply = Manager<SupplyOffers>();
             supply.mComeBackSupplyTag_ = 1;
             supply.mComeBackSupplyTime_ = Calendar::GetTimeStamp(false);
             first_pay::InitOpened(
                 UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_OfferGift_SpecialGift_Comet::kName), true,
                 false);
         },
         "UI_OfferGift_SpecialGift_Comet/Btn_Buy", [] { return Manager<SupplyOffers>().mComeBackSupplyTag_ == 0; }},
        {"the home page's last-chance pack", UI_OfferGift_LastChance::kName,
         [] {
             // Taken by reference, so the assignment below changes the manager's own pack, and the
             // window is then initialised from that stored pack.
             auto& pack = Manager<BehaviourOffers>().mRemotePackage_home_freepack;
             pack = BehaviourOffers::RemotePackage{
                 163, {ItemData::CreateDiamondItem(130), ItemData::Create(ItemType::eKeyGood, 2)}, 1};
             UI_Manager::GetInstance()
                 ->CreateAndAddWindowByName<UI_OfferGift_LastChance>(UI_OfferGift_LastChance::kName)
                 ->InitWithData(*pack);
         },
         "UI_OfferGift_LastChance/Bg_Gift_LastChance",
         [] {
             const GiftOffers& gifts = Manager<GiftOffers>();
             // The purchase has to set two flags, the lasting one and the one for today; one alone
             // is not enough.
             return gifts.mIsBuyHomeFreePack_ && gifts.mIsBuyHomeFreePackToday_;
         }},
    };
}

}  // namespace

TEST_CASE("an offer bought through the store ends also when its window closes before the purchase is answered") {
    for (const Offer& offer : Offers()) {
        CAPTURE(offer.name);
        // Each row gets its own menu, built before putUp and destroyed at the end of the pass.
        InHangar menu;
        offer.putUp();
        menu.game.RunSeconds(0.6);
        REQUIRE(menu.game.IsOpen(offer.window));
        // Without this a row whose condition already held would pass the later check with no
        // purchase made.
        REQUIRE_FALSE(offer.ended());

        menu.game.Tap(offer.button);
        menu.game.WaitFor("UI_PretendStore/Btn_Confirm");
        // The store's dialog is up but not answered yet: this is the moment under test. The step
        // and the check after it make sure that the window is really gone before the purchase is
        // confirmed.
        UI_Manager::GetInstance()->RemoveWindowByName(offer.window, true);
        menu.game.Step();
        REQUIRE_FALSE(menu.game.IsOpen(offer.window));
        menu.game.Tap("UI_PretendStore/Btn_Confirm");
        // A CHECK, so that a row that does not end still goes on to its pop-ups and its ledger.
        CHECK(menu.game.RunUntil(offer.ended, 20));
        // The goods' pop-up, after the new plane's when the pack brings one.
        const auto showing = [&] { return menu.game.IsOpen("UI_GetNewPlane") || menu.game.IsOpen("UI_GotItem"); };
        REQUIRE(menu.game.RunUntil(showing, 5));
        // Bounded at 20 taps: a pop-up that refuses to close fails the requirement below instead
        // of looping forever.
        for (int tap = 0; tap < 20 && showing(); ++tap) {
            menu.game.RunSeconds(1);
            if (menu.game.IsOpen("UI_GetNewPlane")) {
                menu.game.Tap("UI_GetNewPlane/Btn_Close");
            } else {
                // The got-items pop-up is put away by a tap on a point of the screen, the new
                // plane's by its own button.
                menu.game.TapAt({360.f, 640.f});
            }
        }
        REQUIRE_FALSE(showing());
        CheckNoDifferences(InHangar::LedgerDifferences());
    }
}
