#include <doctest/doctest.h>

#include "data/equipment/BaseEquipmentData.h"
#include "framework/NotBuiltYet.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/rules/BoxDraw.h"
#include "support/Screenshot.h"
#include "tables/Weapon.h"
#include "ui/hangar/InHangar.h"
#include "ui/shop/Page_ShopSAComponent.h"
#include "ui/shop/UI_OpenChest.h"

namespace {

/// The shop page, with the chests that the equipment menu brings.
struct InShop : InHangar {
    void OpenShop(int stage, int gems) {
        ReachStage(stage);
        GiveGems(gems);
        Manager<TutorialFlags>().mEquipMenuOpenTag_ = true;
        page = Open<Page_ShopSAComponent>("Page_Shop", UILayer::kCommon);
        game.RunSeconds(1.5);
        OnPlayerAskedForUnbuilt().Add([this](std::string_view feature) { asked.emplace_back(feature); });
    }

    void ScrollTo(int section) {
        page->ScrollToItemImmediately(section, 0.f);
        game.RunSeconds(0.2);
    }

    Handle<Page_ShopSAComponent> page;
    std::vector<std::string> asked;
};

}  // namespace

TEST_CASE_FIXTURE(InShop, "at 12.5 idle gold a minute the third gold pack gives 55000 gold for its gems") {
    // The tenth stage brings 750 gold an hour.
    OpenShop(9, 300);
    CHECK(page->GetGoldCount(2) == 55000);
    const int gold = Running<Wallet>().GoldCount();
    const int gems = Running<Wallet>().DiamondCount();
    ScrollTo(Page_ShopSAComponent::PageShopIndex_CoinGroup);
    game.Tap("Page_Shop/Btn_BuyCoin_2");
    REQUIRE(game.RunUntil([&] { return Running<Wallet>().GoldCount() == gold + 55000; }, 10));
    game.RunSeconds(1);
    CHECK(Running<Wallet>().GoldCount() == gold + 55000);
    CHECK(Running<Wallet>().DiamondCount() == gems - 240);
    const auto differences = LedgerDifferences();
    CAPTURE(Join(differences, "\n"));
    CHECK(differences.empty());
}

TEST_CASE_FIXTURE(InShop,
                  "past stage 6 with no wish, ten golden chests open the wishing bottle and send nothing; with "
                  "a wish they are bought once") {
    OpenShop(7, 2000);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("ShopPage");
    const int gems = Running<Wallet>().DiamondCount();
    const size_t pieces = Running<EquipmentBag>().mAllEquipmentsList_.size();
    ScrollTo(Page_ShopSAComponent::PageShopIndex_ChestGroup);
    game.Tap("Page_Shop/Btn_Gem_Gx10");
    game.RunSeconds(2);
    CHECK((game.IsOpen("UI_WishingBottle") || std::ranges::count(asked, "UI_WishingBottle") == 1));
    CHECK_FALSE(game.IsOpen(UI_OpenChest::kName));
    CHECK(Running<Wallet>().DiamondCount() == gems);
    CHECK(LedgerDifferences().empty());
    UI_Manager::GetInstance()->RemoveWindowByName("UI_WishingBottle");

    Manager<BoxLuck>().mWishIndex_ = tables::Weapon::kNumber * 1000 + 3;
    game.Tap("Page_Shop/Btn_Gem_Gx10");
    REQUIRE(game.RunUntil([&] { return Running<EquipmentBag>().mAllEquipmentsList_.size() == pieces + 10; }, 10));
    game.RunSeconds(1);
    CHECK(Running<Wallet>().DiamondCount() == gems - 540);
    const auto differences = LedgerDifferences();
    CAPTURE(Join(differences, "\n"));
    CHECK(differences.empty());
}

TEST_CASE_FIXTURE(InShop, "a golden chest for gems shows its piece, and the same chest again costs ten gems less") {
    OpenShop(2, 500);
    const int gems = Running<Wallet>().DiamondCount();
    const size_t pieces = Running<EquipmentBag>().mAllEquipmentsList_.size();
    ScrollTo(Page_ShopSAComponent::PageShopIndex_ChestGroup);
    game.Tap("Page_Shop/Btn_Gem_G");
    game.WaitFor(UI_OpenChest::kName);
    const Handle<OpenOnceSAComponent> once = UI_Manager::Find<UI_OpenChest>()->Once();
    REQUIRE(game.RunUntil([&] { return once->IsRevealed(); }, 5));
    CHECK(Running<EquipmentBag>().mAllEquipmentsList_.size() == pieces + 1);
    CHECK(Running<Wallet>().DiamondCount() == gems - 60);
    CHECK(once->CostCount() == 50);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("OpenChest");

    game.Tap("UI_OpenChest/Btn_BuyAgain");
    REQUIRE(game.RunUntil([&] { return Running<EquipmentBag>().mAllEquipmentsList_.size() == pieces + 2; }, 5));
    REQUIRE(game.RunUntil([&] { return once->IsRevealed(); }, 5));
    CHECK(Running<Wallet>().DiamondCount() == gems - 110);
    game.Tap("UI_OpenChest/Btn_Back");
    game.WaitUntilGone(UI_OpenChest::kName);
    game.RunSeconds(1);
    const auto differences = LedgerDifferences();
    CAPTURE(Join(differences, "\n"));
    CHECK(differences.empty());
}
