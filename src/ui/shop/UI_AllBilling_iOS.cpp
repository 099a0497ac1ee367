/*
 * Fills a column with copies of a hidden template row, one for each product that passes its check,
 * in the order LoadUI adds them. Init must find the template by its first name before LoadUI
 * renames it, because a rebuild tells the template from old rows by the new name alone. AddRow
 * fills a row from a charge type, AddPack from a gift's own data and AddDescription from a text,
 * and all three get their copy from CopyRow. A payment result runs LoadUI again and puts the
 * scroll position back.
 */
#include "ui/shop/UI_AllBilling_iOS.h"

#include "data/rewards/ChargePointInfo.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/Canvas.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/GiftOffers.h"
#include "game/offers/SupplyOffers.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Purchases.h"
#include "game/session/AppFrame.h"
#include "game/session/LanguageSetting.h"
#include "game/state/Roster.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/OfferLists.h"
#include "protocol/common/Offers.pb.h"
#include "ui/shop/pay/List_ItemSAComponent.h"
#include "ui/shop/pay/List_Item_DesSAComponent.h"

namespace {

/// Windows opened from the list lie above it.
constexpr int kHighestSortingOrder = 88;
/// A bought product that the list has no more to offer.
constexpr int kClosingPayIdFirst = 86;
constexpr int kClosingPayIdLast = 87;
// Product 82 is listed only while the roster holds this plane.
constexpr int kPlaneOfPack82 = 11;
constexpr int kMiddleStartProduct = 263;
constexpr std::string_view kMiddleStartChinese = "在接下来的两个小时内可直接从当前最大章节的中间开始游戏！";
constexpr std::string_view kMiddleStartOther =
    "You can start from the middle of the max chapter in the next two hours!";

// Searches depth first and returns the first match. A node with the right name but no ScrollView
// does not end the search: its children are tried next. An empty handle means none was found, so
// callers test the result.
Handle<ScrollView> FindScrollView(Node& root) {
    if (root.Name() == "mScrollRect") {
        if (const auto view = root.GetComponent<ScrollView>()) return view;
    }
    for (int i = 0; i < root.ChildCount(); ++i) {
        if (const auto found = FindScrollView(*root.Child(i))) return found;
    }
    return {};
}

// A charge type counts as sold when the purchases have an entry for it.
bool Sold(int chargeType) {
    return Running<Purchases>().GetChargeInfoByType(static_cast<ChargeType>(chargeType)) != nullptr;
}

bool SpeaksChinese() {
    const auto language = static_cast<AppFrame::Language>(Manager<LanguageSetting>().mLocalLanguage_());
    return language == AppFrame::Language::Chinese || language == AppFrame::Language::TW;
}

}  // namespace

void UI_AllBilling_iOS::Init() {
    // A canvas at 88 or below is left alone. One at 100, say, is brought down to 88, and the
    // manager is then given 89, the first order above it.
    if (const auto canvas = GetNode().GetComponent<Canvas>(); canvas && canvas->SortingOrder() > kHighestSortingOrder) {
        canvas->SetSortingOrder(kHighestSortingOrder);
        UI_Manager::GetInstance()->ResetWindowsSortingOder(kHighestSortingOrder + 1);
    }
    Btn_Close->OnClick.Add(this, [] { UI_Manager::GetInstance()->RemoveWindowByName(NAME); });
    mScrollRect = FindScrollView(GetNode());
    List_Item = GetNode().FindDescendant("List_Item");
    UI_Manager::Listen(this, "PaymentResultWithPayload", [this](const std::string& payId) { OnPaymentResult(payId); });
    LoadUI();
}

void UI_AllBilling_iOS::OnPaymentResult(const std::string& payId) {
    // Read before the rebuild, which replaces the rows that the position belongs to.
    const float v = mScrollRect ? mScrollRect->NormalizedPosition().y : 0.f;
    LoadUI();
    if (mScrollRect) mScrollRect->SetNormalizedPosition(eAxisY, v);
    // The payload is text, so the ids are compared as text. The rebuild has already run by then,
    // and for these two products the window goes as well.
    if (payId == std::to_string(kClosingPayIdFirst) || payId == std::to_string(kClosingPayIdLast))
        UI_Manager::GetInstance()->RemoveWindowByName(NAME);
}

void UI_AllBilling_iOS::LoadUI() {
    // Without the template there is neither a row to copy nor a parent to put it under, so the
    // rebuild does nothing.
    if (!List_Item) return;
    // The template stays hidden and is never a row itself; CopyRow switches its copies on.
    List_Item->SetActive(false);
    List_Item->SetName(std::string(kTemplateName));
    if (List_Item_Des) List_Item_Des->SetActive(false);
    const Handle<Node> rows = List_Item->Parent();
    // Going from the last child to the first keeps the indexes still to come valid, whenever a
    // destroyed row leaves the parent.
    for (int i = rows->ChildCount() - 1; i >= 0; --i) {
        const Handle<Node> row = rows->Child(i);
        if (row->Name() == kTemplateName) continue;
        // Out of the layout at once, though it goes only at the end of the frame, so that the scroll position can be
        // set again over the new rows.
        row->SetActive(false);
        row->Destroy();
    }

    AddRange(50, 53);
    AddRange(60, 65);
    AddRow(0);
    AddRow(24);
    // The supply rows fill the list of supplied pieces again.
    Manager<SupplyOffers>().mSupplyEquipments_.clear();
    AddRange(66, 70);
    if (const auto gifts = Running<OfferLists>().GetDailyGifts()) {
        // Each pack is a copy of the message's field, held by a shared pointer of its own. A pack
        // missing from the message becomes null and is skipped below, so the later ones close up
        // without a gap.
        const std::shared_ptr<KAC> packs[] = {
            gifts->has_giftpack1() ? std::make_shared<KAC>(gifts->giftpack1()) : nullptr,
            gifts->has_giftpack2() ? std::make_shared<KAC>(gifts->giftpack2()) : nullptr,
            gifts->has_giftpack3() ? std::make_shared<KAC>(gifts->giftpack3()) : nullptr,
            gifts->has_giftpack4() ? std::make_shared<KAC>(gifts->giftpack4()) : nullptr,
            gifts->has_giftpack5() ? std::make_shared<KAC>(gifts->giftpack5()) : nullptr,
        };
        for (const auto& pack : packs) {
            // The row's charge type comes from the pack's own pay id, not from its place among the
            // five.
            if (pack)
                AddPack(pack, Running<ChargePoints>().GetChargeInfoTypeFromPayId(static_cast<int>(pack->payid())));
        }
    }
    AddRange(76, 79);
    if (Running<Roster>().mAllPlaneDataDic_.contains(kPlaneOfPack82)) AddRow(82);
    // Once bought, the big gift is no longer listed. The flag is read at each rebuild, so it takes
    // effect at the next LoadUI.
    if (!Manager<GiftOffers>().mIsBoughtSuperValue) {
        if (const auto big = Running<OfferLists>().GetSuperValueGift(false)) AddPack(big, 81);
    }
    AddRange(85, 89);
    AddRow(90);
    AddRow(91);
    if (const auto small = Running<OfferLists>().GetSuperValueGift(true)) AddPack(small, 94);
    // Both ends of a pair belong to it, and a single product is a pair of equal ends. The order
    // here is the order on screen and not that of the numbers: product 1 comes right after 133.
    for (const auto& [first, last] : {std::pair{93, 95},
                                      {96, 98},
                                      {105, 105},
                                      {106, 108},
                                      {109, 113},
                                      {131, 133},
                                      {1, 1},
                                      {134, 134},
                                      {135, 135},
                                      {139, 141},
                                      {138, 138},
                                      {100, 100},
                                      {114, 116},
                                      {129, 129},
                                      {157, 157},
                                      {158, 171},
                                      {172, 174},
                                      {220, 223}})
        AddRange(first, last);
    // These rows, like 264 and 265 below, are marked as test payments.
    AddRange(238, 240, true);
    AddRange(242, 244);
    AddRange(245, 247);
    AddRange(250, 262);
    AddDescription(kMiddleStartProduct, std::string(SpeaksChinese() ? kMiddleStartChinese : kMiddleStartOther));
    AddRange(264, 265, true);
}

Handle<Node> UI_AllBilling_iOS::CopyRow(Node& original, std::string name) {
    // Every row lies under the product template's parent, in the order added.
    const Handle<Node> copy = Instantiate(original, List_Item->Parent());
    // A copy must not bear the template's name: the next rebuild would take it for the template
    // and leave it standing.
    copy->SetName(std::move(name));
    copy->SetActive(true);
    return copy;
}

// Takes in both ends: 50 to 53 tries four products. Those not sold are left out by AddRow, so a
// range may have holes.
void UI_AllBilling_iOS::AddRange(int first, int last, bool testPay) {
    for (int chargeType = first; chargeType <= last; ++chargeType) AddRow(chargeType, testPay);
}

void UI_AllBilling_iOS::AddRow(int chargeType, bool testPay) {
    // A charge point that the store does not sell would be a row with no name, price or rewards.
    if (!Sold(chargeType)) return;
    const auto row = CopyRow(*List_Item, Format("List_Item_{0}", chargeType))->GetComponent<List_ItemSAComponent>();
    // Set before init, so that the mark is already there when the row fills itself.
    row->SetTestPay(testPay);
    row->init(chargeType);
}

// The row is filled from the pack, so Sold is not asked here; the charge type gives the name and
// goes along with the data.
void UI_AllBilling_iOS::AddPack(const std::shared_ptr<KAC>& pack, int chargeType) {
    CopyRow(*List_Item, Format("List_Item_{0}", chargeType))
        ->GetComponent<List_ItemSAComponent>()
        ->InitWithData(pack, chargeType);
}

void UI_AllBilling_iOS::AddDescription(int chargeType, std::string description) {
    // Needs a template of its own, which a layout may lack; then the product simply has no row.
    if (!List_Item_Des || !Sold(chargeType)) return;
    CopyRow(*List_Item_Des, Format("List_Item_Des_{0}", chargeType))
        ->GetComponent<List_Item_DesSAComponent>()
        ->Init(chargeType, std::move(description));
}

REGISTER_CLASS(UI_AllBilling_iOS, UI_WindowBase);
