/*
 * Exercises the legend box window at three depths: rolling and buying, the layout of goods on
 * screen, and the come-back variant with its own prices. The tests open the window inside a
 * running hangar, let frames pass so that it fills, and then read its widgets directly. Since the
 * order of mBoxes_ is not relied on, BoxOf finds a box by the chest picture it shows. The purchase
 * test takes a gem count beforehand, drives the store by taps, and ends by comparing the client's
 * holdings with the server's ledger.
 */
#include <doctest/doctest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/items/BaseItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/ui/canvas/UiRect.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Purchases.h"
#include "game/state/Wallet.h"
#include "protocol/common/Items.pb.h"
#include "support/Screenshot.h"
#include "ui/shop/offers/FighterPacks.h"
#include "ui/shop/offers/LegendReappear.h"
#include "ui/widgets/cells/InfoCells.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"

namespace {

// Tells the boxes apart by which chest picture is switched on, not by their place in mBoxes_.
// Index 0 tests Img_Box1, 1 tests Img_Box2, and any other value tests Img_Box3. The handle is
// empty when no box shows the picture.
Handle<Legend_GiftSAComponent> BoxOf(const UI_OfferGift_LegendReappear& window, int index) {
    for (const auto& box : window.mBoxes_) {
        if (!box) continue;
        const bool shown = index == 0   ? box->Img_Box1->IsActiveSelf()
                           : index == 1 ? box->Img_Box2->IsActiveSelf()
                                        : box->Img_Box3->IsActiveSelf();
        if (shown) return box;
    }
    return {};
}

// A missing line counts as 0, as does one that is switched off, so the result can be held against
// the number of rewards passed to the panel.
int VisibleLines(const UI_OfferGift_LegendReappear& window) {
    int shown = 0;
    for (const auto& line : window.mRewardsInfoTextsList_) shown += line && line->GetNode().IsActiveSelf() ? 1 : 0;
    return shown;
}

}  // namespace

TEST_CASE("the legend boxes roll their chests' pieces at each press, sell them, and stay open to be bought again") {
    InHangar menu;
    const auto window = menu.Open<UI_OfferGift_LegendReappear>(UI_OfferGift_LegendReappear::NAME);
    menu.game.RunSeconds(0.5);
    REQUIRE(window->mBoxes_.size() == 3);
    CHECK_FALSE(window->Img_Offer->IsActiveSelf());
    const auto first = BoxOf(*window, 0);
    REQUIRE(first);
    CHECK(first->Btn_Buy->GetNode().IsActiveSelf());
    CHECK_FALSE(first->Btn_BuyOffer->GetNode().IsActiveSelf());
    CHECK(first->Text_Price->GetText() == first->mChargeInfo->price_real);
    // Each box goes by a name of its own.
    std::set<std::string> names;
    for (const auto& box : window->mBoxes_) names.insert(box->Text_Name->GetText());
    CHECK(names.size() == 3);
    // Three chests of one kind: three pieces rolled, merged where they are alike.
    const PaymentItems rolled = first->RollPayload();
    uint32_t pieces = 0;
    // Counts are summed because alike pieces share an entry: two of one piece and one of another
    // make two entries, 2 + 1 = 3 pieces.
    for (const auto& piece : rolled.equipments()) pieces += piece.count();
    CHECK(pieces == 3);
    CHECK(rolled.goods_size() == 0);
    CHECK(rolled.diamond() == 0);
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("LegendReappear");

    // The information of the three-reward box, then of the two-reward one.
    const auto third = BoxOf(*window, 2);
    window->ShowRewardsInfoPanel(third->mRewardsList_, &third->GetNode());
    CHECK(VisibleLines(*window) == static_cast<int>(third->mRewardsList_.size()));
    // Both calls fill the same list of lines. Going from the longer list to the shorter one proves
    // that a line left over from the first call is hidden again.
    window->ShowRewardsInfoPanel(first->mRewardsList_, &first->GetNode());
    CHECK(VisibleLines(*window) == static_cast<int>(first->mRewardsList_.size()));
    CHECK(window->Panel_Info->IsActiveSelf());
    window->Panel_Info->SetActive(false);

    const int gems = Running<Wallet>().DiamondCount();
    BuyThroughStore(menu.game, "UI_OfferGift_LegendReappear/Panel_Offer/Legend_Gift/Btn_Buy");
    REQUIRE(menu.game.RunUntil([&] { return Running<Wallet>().DiamondCount() > gems; }, 20));
    // The gems have already arrived here; the further second gives a late close time to happen
    // before the window is checked to be open.
    menu.game.RunSeconds(1);
    CHECK(menu.game.IsOpen(UI_OfferGift_LegendReappear::NAME));
    CheckNoDifferences(InHangar::LedgerDifferences());
}

TEST_CASE("each legend box lists its goods one under another, apart from each other and from their counts") {
    InHangar menu;
    const auto window = menu.Open<UI_OfferGift_LegendReappear>(UI_OfferGift_LegendReappear::NAME);
    menu.game.RunSeconds(0.5);
    const auto rectOf = [](const Node& node) { return node.GetComponent<UiRect>()->ScreenRect(); };
    int goods = 0;
    // Each box's goods start close under its chest, level with the other boxes' goods, however many they are.
    std::vector<float> tops;
    std::set<size_t> counts;
    for (const auto& box : window->mBoxes_) {
        REQUIRE(box);
        // Both stay empty until the box's first shown good, so that one has no neighbour above to
        // be checked against and it alone sets the height of the list.
        std::optional<Rect> above;
        std::optional<float> top;
        size_t inBox = 0;
        for (const auto& slot : box->mList_) {
            // A slot without a cell placed under Equip_Pos holds no goods and has nothing to
            // measure, so it is passed over together with missing and inactive ones.
            if (!slot || !slot->GetNode().IsActive() || !slot->Equip_Pos->FirstChild()) continue;
            ++goods;
            ++inBox;
            const Rect cell = rectOf(*slot->Equip_Pos->FirstChild());
            CAPTURE(slot->Text_Num->GetText());
            CHECK(rectOf(slot->Text_Num->GetNode()).x >= cell.Max().x);
            // Screen heights grow upwards, so y is a rectangle's lower edge. If the previous cell
            // ends at 300, this cell's upper edge may be at most 300.
            if (above) CHECK(above->y >= cell.Max().y);
            if (!top) top = cell.Max().y;
            above = cell;
        }
        if (top) tops.push_back(*top);
        for (const char* chest : {"Img_Box1", "Img_Box2", "Img_Box3"}) {
            const Handle<Node> art = box->GetNode().FindDescendant(chest);
            // Only the chest picture that is on is measured: the gap runs from its lower edge down
            // to the upper edge of the first good.
            if (top && art && art->IsActive()) CHECK(rectOf(*art).y - *top < 60.f);
        }
        counts.insert(inBox);
    }
    // One to four goods to a box, not as many in each.
    CHECK(goods >= 6);
    // A set keeps each number once, so more than one entry means that at least two boxes hold
    // different numbers of goods.
    CHECK(counts.size() > 1);
    // Three entries mean that no box was without goods, and they make front() below valid.
    REQUIRE(tops.size() == 3);
    // The epsilon is relative, not a distance in units: at a height of 400 it allows a difference
    // of about 2.
    for (const float top : tops) CHECK(top == doctest::Approx(tops.front()).epsilon(0.005));
}

TEST_CASE("the come-back legend boxes show the usual box's name with their own price against its undiscounted one") {
    InHangar menu;
    const Handle<Node> opened = UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_OfferGift_LegendReappear::NAME);
    // The tag goes onto the opened window before any further frames are run here. Img_Offer is
    // then expected to be on, where the untagged window of the first test has it off.
    REQUIRE(fighter_packs::SetComeBackTag(opened));
    menu.game.RunSeconds(0.5);
    const auto window = opened->GetComponent<UI_OfferGift_LegendReappear>();
    CHECK(window->Img_Offer->IsActiveSelf());
    const auto third = BoxOf(*window, 2);
    REQUIRE(third);
    const Purchases& purchases = Running<Purchases>();
    // Two charges feed one box: the name comes from the usual chest's charge, both prices from the
    // come-back charge.
    const auto usual = purchases.GetChargeInfoByType(ChargeType::eEquipmentsChest3);
    const auto comeBack = purchases.GetChargeInfoByType(ChargeType::eComeBackGiftPack6);
    CHECK(third->Text_Name->GetText() == usual->name());
    CHECK(third->Price->GetText() == comeBack->price_real);
    CHECK(third->Text_OriginalPrice->GetText() == comeBack->price_origin);
    CHECK(third->Btn_BuyOffer->GetNode().IsActiveSelf());
    CHECK_FALSE(third->Btn_Buy->GetNode().IsActiveSelf());
}
