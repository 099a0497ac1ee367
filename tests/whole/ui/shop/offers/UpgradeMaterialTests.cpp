/*
 * Checks how a material pack is chosen, by level for equipment and by gift type for planes, and
 * then buys one pack of each kind. Both purchase tests write the offer into its manager, open the
 * window with the same values and compare the material held before and after. Once the pack is
 * bought, the manager's offer has to be back at none.
 */
#include <doctest/doctest.h>

#include <cstdlib>

#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/GiftOffers.h"
#include "game/offers/SupplyOffers.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "support/Screenshot.h"
#include "ui/shop/offers/UpgradeMaterialOffers.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"

namespace {

// Without a storage entry the count is 0, so a first grant of a material shows up as plain growth.
int Held(ItemType type) {
    const auto item = Running<Storage>().GetStorageItemByType(type);
    return item ? item->mCount_ : 0;
}

}  // namespace

TEST_CASE("the material pack follows the piece's level band") {
    // The pairs stand at the edges of the bands: levels 1 and 30 give 50, 31 and 40 give 51, 41
    // and 50 give 52, and 51 gives 53, as does 90.
    for (const auto& [level, pack] : std::vector<std::pair<int, int>>{
             {1, 50}, {30, 50}, {31, 51}, {40, 51}, {41, 52}, {50, 52}, {51, 53}, {90, 53}}) {
        CAPTURE(level);
        CHECK(static_cast<int>(UI_OfferGift_UpgradeMaterial_Equip::PackOf(level)) == pack);
    }
    // For planes the gift type decides and not a level; without a gift type there is no pack.
    CHECK(UI_OfferGift_UpgradeMaterial_Plane::PackOf(GiftType::eGt_three) == static_cast<ChargeType>(56));
    CHECK(UI_OfferGift_UpgradeMaterial_Plane::PackOf(GiftType::eGt_none) == ChargeType::eNone);
}

TEST_CASE("the play page's material offer sells the armour plates that the player raises, and ends once bought") {
    InHangar menu;
    SupplyOffers& supply = Manager<SupplyOffers>();
    supply.mEquipMTSupplyType_ = GoodType::eAmor;
    // Level 35 falls within the band from 31 to 40 of the table above, so the window shows pack
    // 51.
    supply.mEquipMTSupplyLv_ = 35;
    const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_OfferGift_UpgradeMaterial_Equip>(
        UI_OfferGift_UpgradeMaterial_Equip::kName);
    REQUIRE(window);
    // The window is created without knowing its piece, so the type and level have to be handed
    // over before any frames are run and its contents are read.
    window->InitWithData(supply.mEquipMTSupplyType_, supply.mEquipMTSupplyLv_, false);
    menu.game.RunSeconds(0.6);
    REQUIRE(window->mMtData);
    CHECK(window->mMtData->mItemType_ == ItemType::eMaterialAmor);
    CHECK(window->mMtCount == 150);
    CHECK(window->Text_MaterialCount->GetText() == "x150");
    // Named under its icon, as the plane pack names its kit.
    CHECK(window->Text_MaterialName->GetText() == window->mMtData->mName_());
    CHECK_FALSE(window->Text_MaterialName->GetText().empty());
    CHECK(window->Material_Armor->IsActiveSelf());
    CHECK_FALSE(window->Material_Weapon->IsActiveSelf());
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("MaterialPack");

    const int armour = Held(ItemType::eMaterialAmor);
    // The other material is counted as well, so that a pack that granted weapon material in place
    // of the plates, or along with them, would be noticed.
    const int weapon = Held(ItemType::eMaterialWeapon);
    BuyThroughStore(menu.game, "UI_OfferGift_UpgradeMaterial_Equip/Btn_Buy");
    REQUIRE(menu.game.RunUntil([&] { return Held(ItemType::eMaterialAmor) == armour + 150; }, 20));
    CloseGotItems(menu.game);
    CHECK(Held(ItemType::eMaterialWeapon) == weapon);
    CHECK_FALSE(menu.game.IsOpen("UI_OfferGift_UpgradeMaterial_Equip"));
    CHECK(supply.mEquipMTSupplyType_ == GoodType::eNone);
    CHECK(supply.mEquipMTSupplyLv_ == 0);
    CheckNoDifferences(InHangar::LedgerDifferences());
}

TEST_CASE("the plane pack shows the plane's next locked ability and is sold with its own rewards") {
    InHangar menu;
    const auto plane = Running<Roster>().GetPlayerPlaneData();
    REQUIRE(plane);
    // Set before the window opens, so that the eGt_none found at the end is the work of the
    // purchase and not a value that was there all along.
    Manager<GiftOffers>().mPlaneGiftType_ = GiftType::eGt_one;
    const auto window = UI_OfferGift_UpgradeMaterial_Plane::Open(plane, GiftType::eGt_one);
    REQUIRE(window);
    menu.game.RunSeconds(0.6);
    REQUIRE(window->mChargeInfo_);
    CHECK(window->Text_MaterialCount->GetText() == "x30");
    CHECK(window->Bg_Status->IsActiveSelf());
    // The first ability whose level lies above the plane's is the one expected, so the list's
    // order counts. With abilities at levels 3, 5 and 10, a plane at level 4 must show 5. If every
    // ability is already unlocked, the loop checks nothing.
    for (const PlaneExtraAB& ability : plane->mABList_) {
        if (ability.mActiveLv_ <= plane->mLv_) continue;
        CHECK(window->Text_UnlockLevel->GetText().find(std::to_string(ability.mActiveLv_)) != std::string::npos);
        break;
    }
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("PlaneGiftPack");

    const int kits = Held(ItemType::eMaterialPlane);
    BuyThroughStore(menu.game, "UI_OfferGift_UpgradeMaterial_Plane/Btn_Buy");
    // The growth must match the x30 that the window showed before the purchase.
    REQUIRE(menu.game.RunUntil([&] { return Held(ItemType::eMaterialPlane) == kits + 30; }, 20));
    CloseGotItems(menu.game);
    CHECK_FALSE(menu.game.IsOpen("UI_OfferGift_UpgradeMaterial_Plane"));
    CHECK(Manager<GiftOffers>().mPlaneGiftType_ == GiftType::eGt_none);
    CheckNoDifferences(InHangar::LedgerDifferences());
}
