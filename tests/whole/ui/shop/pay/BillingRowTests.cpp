#include <doctest/doctest.h>

#include <cstdlib>

#include "data/rewards/ChargePointInfo.h"
#include "data/shop/SellInfo.h"
#include "engine/assets/Assets.h"
#include "engine/ui/canvas/UiRect.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Purchases.h"
#include "game/state/Storage.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "support/Screenshot.h"
#include "ui/shop/pay/List_ItemSAComponent.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

/// Rows of the billing list, each made from its prefab under the menu's canvas.
struct BillingRows : InHangar {
    Handle<List_ItemSAComponent> Row(int chargeType, float y) {
        const Handle<Node> node = Instantiate(*Assets::LoadPrefab("Cells/List_Item"), Canvas());
        node->SetName(Format("Row_{0}", chargeType));
        node->GetComponent<UiRect>()->SetAnchoredPosition({0.f, y});
        const Handle<List_ItemSAComponent> row = node->GetComponent<List_ItemSAComponent>();
        row->init(chargeType);
        game.Step(2);
        return row;
    }
    /// The menu's window, over whose middle the rows lie.
    static Handle<Node> Canvas() { return UI_Manager::GetInstance()->GetWindow("UI_MainMenu"); }
};

}  // namespace

TEST_CASE_FIXTURE(BillingRows, "a billing row shows its product, at most four rewards, and buys through the store") {
    Purchases& store = Running<Purchases>();
    // A default row whose product has six rewards shows four, and pays for those four.
    const auto product = store.GetChargeInfoByType(ChargeType::eGiftStageNew1);
    REQUIRE(product);
    product->rewards.clear();
    for (int k = 0; k < 6; ++k) product->rewards.push_back(Storage::CreateBaseItem(11, 45, k + 1));
    const auto stage = Row(static_cast<int>(ChargeType::eGiftStageNew1), 300.f);
    CHECK(stage->ShownCounts() == std::vector<std::string>{"x1", "x2", "x3", "x4"});
    CHECK(stage->Text_Title->GetText() == product->name());

    // Without three gold packs the supply's gold is a thousand, with its other goods after it.
    Running<ShopCatalogue>().mGoldSellDataList_.resize(2);
    const auto gold = Row(static_cast<int>(ChargeType::eSupplyGold), 60.f);
    REQUIRE_FALSE(gold->ShownCounts().empty());
    CHECK(gold->ShownCounts().front() == "x1,000");

    // A block supply shows its material in the template itself; the store's name replaces its numbered title.
    const auto block = Row(static_cast<int>(ChargeType::eEquipMTSupply1) + 2, -180.f);
    CHECK(block->Text_Title->GetText() == store.GetChargeInfoByType(static_cast<ChargeType>(52))->name());
    CHECK(block->ShownCounts() == std::vector<std::string>{"x320"});
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("BillingRows");

    game.Tap(stage->GetNode().Name() + "/Btn_Buy");
    game.WaitFor("UI_PretendStore/Btn_Confirm");
}
