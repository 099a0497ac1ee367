/*
 * Lets the player step the count of a shop entry and shows the price of its next unit. The count
 * lives in ListSelections under the entry's index, so a recycled cell finds it again when it is
 * bound. A tap goes through ChangePicked, which writes the count, redraws this cell and then
 * raises "ShopMall_RefreshSelectCount". "ShopMall_Clear" makes each started cell read its count
 * again.
 */
#include "ui/widgets/cells/EquipPaymentCell.h"

#include "data/equipment/BaseEquipmentData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Counts.h"
#include "game/session/ListSelections.h"
#include "game/state/Wallet.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "ui/widgets/items/EquipDetails.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

constexpr float kFlySeconds = 0.4f;
/// A copy that starts higher above the cart than this flies a tenth of a second longer for each further 200.
constexpr float kLongFlight = 200.f;
constexpr Vec3 kCartSlot{5.f, 10.f, 0.f};
constexpr float kLandedScale = 0.3f;

}  // namespace

void EquipPaymentCell::SetData(const std::shared_ptr<BaseEquipmentData>& record, Handle<Node> flyPos, int index) {
    mData = record;
    mFlyPos = flyPos;
    mIndex = index;
    if (isStart) InitUI();
}

void EquipPaymentCell::OnStart() {
    isStart = true;
    InitUI();
    BtnMinus->OnClick.Add(this, [this] { ChangePicked(-1); });
    BtnPlus->OnClick.Add(this, [this] { ChangePicked(+1); });
    BtnEquip->OnClick.Add(this, [this] { ShowEquipDetails(mData); });
    UI_Manager::Listen(this, "ShopMall_Clear", [this] { RefreshCountAndPrice(); });
}

void EquipPaymentCell::InitUI() {
    if (!mData) return;
    // Undoes Hide, since a recycled cell may last have stood past the end of the list.
    HideObj1.SetActive(true);
    HideObj2.SetActive(true);
    BtnEquip.SetActive(true);
    TextName.SetActive(true);
    if (TextName) TextName->SetText(mData->mName_());
    ItemLook::ShowGlyph(*EquipTypeIcon, ItemLook::GlyphOf(*mData));
    Running<EquipmentCatalogue>().GetTypeIconByType(mData->mGoodType_, ItemLook::Into(EquipTypeIcon));
    ItemLook::ShowGlyph(*EquipIcon, ItemLook::GlyphOf(*mData));
    mData->GetIcon(ItemLook::Into(EquipIcon));
    RefreshCountAndPrice();
}

// Points into the shared vector itself, so writing through it changes the stored count. Use it at
// once and do not keep it: a resize of the vector would leave it dangling.
int* EquipPaymentCell::Picked() const {
    auto& counts = Manager<ListSelections>().mSelfServiceShopReadyToBuyCountList_;
    return mIndex >= 0 && mIndex < static_cast<int>(counts.size()) ? &counts[mIndex] : nullptr;
}

void EquipPaymentCell::RefreshCountAndPrice() {
    if (!mData) return;
    const int* picked = Picked();
    const int count = picked ? *picked : 0;
    const int bought = ShopCatalogue::GetSelfServiceShopBoughtTimes(mIndex);
    // The price of the next unit, after all those bought and picked: in the danger colour while the gems left over
    // from the basket do not pay it.
    const int price = Running<ShopCatalogue>().GetSelfServiceEquipPrice(mData->mSelfPriceIndex_, count + bought);
    const int64_t spare = Running<Wallet>().DiamondCount() - Manager<ListSelections>().mSelfServiceShopBasketGems_;
    // An exact match is enough: 500 spare gems pay a price of 500.
    const bool affordable = spare >= price;
    button_look::ShowPriceBeside(*TextGemNum, price, affordable);
    TextCount->SetText(Counts::CountText(count));
    // A stepper that has nothing left to take, or nothing the player can pay to add, stands greyed; its tap still
    // answers, and the mall's Buy says what is lacking.
    button_look::ShowCanStep(BtnMinus->GetNode(), count >= 1);
    button_look::ShowCanStep(BtnPlus->GetNode(), count < kMaxPicked && affordable);
}

void EquipPaymentCell::ChangePicked(int change) {
    int* picked = Picked();
    if (!picked) return;
    // The greyed steppers still take taps, so the bounds 0 and kMaxPicked are enforced here. The
    // gems are not checked: a unit the player cannot pay for yet can still be picked.
    if (change < 0 && *picked <= 0) return;
    if (change > 0) {
        if (*picked >= kMaxPicked) return;
        FlyToCart();
    }
    *picked += change;
    RefreshCountAndPrice();
    UI_Manager::Refresh("ShopMall_RefreshSelectCount");
}

void EquipPaymentCell::FlyToCart() {
    if (!mFlyPos) return;
    Node& icon = EquipIcon->GetNode();
    const Handle<Node> copy = Instantiate(icon, mFlyPos);
    copy->SetLocalScale(Vec3(1.f));
    // Set in world space after the copy has its new parent, so that it starts right over the icon.
    // The height below is then measured in the space of mFlyPos, where kCartSlot lies too.
    copy->SetPosition(icon.Position());
    float seconds = kFlySeconds;
    const float height = copy->LocalPosition().y;
    // A height of 600 gives (600 - 200) / 200 * 0.1 = 0.2 more, so 0.6 s in all; at 200 or less
    // the flight keeps its 0.4 s.
    if (height > kLongFlight) seconds += (height - kLongFlight) / kLongFlight * 0.1f;
    Tween(copy)
        .Append(Tween(copy).MoveLocal(copy, kCartSlot, seconds).SetEase(Ease::eOutSine))
        .Join(Tween(copy).Scale(copy, kLandedScale, seconds))
        .OnComplete([copy] {
            // The copy belongs to no cell and must be destroyed on landing, or one would stay at
            // the cart for each unit picked.
            if (copy) copy->Destroy();
        });
}

void EquipPaymentCell::Hide() {
    HideObj1.SetActive(false);
    HideObj2.SetActive(false);
    BtnEquip.SetActive(false);
    TextName.SetActive(false);
}

void EquipPaymentRow::SetData(const Records& list, int startingIndex, const Handle<Node>& flyPos) {
    for (int i = 0; i < static_cast<int>(rowCells.size()); ++i) {
        if (!rowCells[i]) continue;
        // The place in the whole list, not in the row, because the cell finds its count by it:
        // with a start of 8, place 2 gets index 10.
        const int index = startingIndex + i;
        if (index < static_cast<int>(list.size())) {
            rowCells[i]->SetData(list[index], flyPos, index);
        } else {
            rowCells[i]->Hide();
        }
    }
}

REGISTER_CLASS(EquipPaymentCell, Component);
REGISTER_CLASS(EquipPaymentRow, RecycleScrollerCell, rowCells);
