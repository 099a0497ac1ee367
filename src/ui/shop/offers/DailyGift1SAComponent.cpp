/*
 * Draws one daily pack as a card and keeps it in step with purchases. The pack record gives the
 * rewards and the purchases left, while the product found by its pay id gives the name and price.
 * OnStart needs the pack to have been set by then; it reads the label's format and fills the card.
 * A payment result comes back as a broadcast, which either refreshes the count or, at none left,
 * empties and hides the card.
 */
#include "ui/shop/offers/DailyGift1SAComponent.h"

#include <utility>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "net/convert/ItemConverters.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/Offers.pb.h"
#include "ui/shop/offers/OfferWindow.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

// Finds the shop's product for a pack, or null when the shop has none under that pay id; InitUI
// then leaves the card unfilled.
std::shared_ptr<ChargePointInfo> ProductOf(const KAC& pack) {
    const auto& products = Running<Purchases>().mChargePointInfos_;
    const auto found = products.find(static_cast<int>(pack.payid()));
    return found == products.end() ? nullptr : found->second;
}

}  // namespace

std::string DailyGift1SAComponent::GoldText(int gold) {
    return Calendar::InThousands(gold);
}

void DailyGift1SAComponent::OnStart() {
    UI_Manager::Listen(this, "PaymentResultWithPayload", [this](const std::string& payId) { OnPurchased(payId); });
    if (Btn_Buy_re_0) Btn_Buy_re_0->OnClick.Add(this, [this] { OnBuy(); });
    // The label's own text is the pattern for the count. It has to be read before RefreshLeftTimes
    // writes over it, so this comes before InitUI.
    if (Text_PurchaseIimit) strPurchaseIimit = ItemLook::FormatOf(Text_PurchaseIimit);
    if (mData && ProductOf(*mData)) InitUI();
}

// Adds views without removing earlier ones, so filling a card again needs PoolStoreItems first or
// the rewards would stand twice.
void DailyGift1SAComponent::InitUI() {
    const auto product = mData ? ProductOf(*mData) : nullptr;
    if (!product) return;
    if (Text_Title_re_0) Text_Title_re_0->SetText(product->name());
    if (Text_Price_Growth) Text_Price_Growth->SetText(product->price_real);
    RefreshLeftTimes();
    if (!Gift_Content) return;
    for (const auto& reward : offer::KacRewards(*mData)) {
        const auto item = std::dynamic_pointer_cast<ItemData>(reward);
        // Rewards that are not plain items are passed over here; equipment is added by the second
        // loop.
        if (!item) continue;
        const Handle<ItemNormal> view = ItemNormal::CreateItemFromPool(item);
        if (!view) continue;
        view->GetNode().SetParent(*Gift_Content);
        ItemLook::PlaceAtCentre(view->GetNode());
        if (item->mItemType_ == ItemType::eGold) view->SetCountText(GoldText(item->mCount_));
        mItemList_.push_back(view);
    }
    // The equipment that the offer's own list of rewards leaves out.
    for (const EquipmentItem& equipment : mData->equipments()) {
        // One equipment record can turn into several pieces, and each gets a view of its own.
        for (const auto& piece : ItemConverters::ConvertFrom(equipment)) {
            const Handle<ItemEquip> view = ItemEquip::CreateItemEquipFromPool(piece);
            if (!view) continue;
            view->GetNode().SetParent(*Gift_Content);
            ItemLook::PlaceAtCentre(view->GetNode());
            view->JustShowEquipment(true);
            mEquipItemList_.push_back(view);
        }
    }
}

void DailyGift1SAComponent::RefreshLeftTimes() {
    if (!Text_PurchaseIimit || !mData) return;
    // Formats twice: with 2 left the inner call gives "2/3", which then fills the label's own
    // pattern.
    Text_PurchaseIimit->SetText(Format(strPurchaseIimit, Format("{0}/3", mData->lefttimes())));
}

void DailyGift1SAComponent::OnBuy() {
    if (!mData || mData->lefttimes() == 0) return;
    // Set before the purchase starts, so a result that arrives during the call is still counted as
    // this card's.
    mBuying_ = true;
    offer::BuyKac(*mData);
}

void DailyGift1SAComponent::OnPurchased(const std::string& payId) {
    // The broadcast reaches every listening card, so results for other packs are dropped here.
    if (!mData || offer::LenientPayId(payId) != static_cast<int>(mData->payid())) return;
    // Only the card that sold the pack counts the sale down. A card made since, from a record that the server sent
    // after the sale, has it counted already; and a card already at none, still listening while hidden, leaves the
    // shared count at none.
    if (std::exchange(mBuying_, false) && mData->lefttimes() > 0) mData->set_lefttimes(mData->lefttimes() - 1);
    // Going from 3 to 2 only rewrites the label; going from 1 to 0 returns the views to the pool
    // and hides the card.
    if (mData->lefttimes() > 0) {
        RefreshLeftTimes();
    } else {
        PoolStoreItems();
        GetNode().SetActive(false);
    }
    // Sent in both cases, and after the count has changed, so listeners read the new value.
    UI_Manager::Refresh("CheckDailyGift_Refresh");
}

// Hands the views back to their pools. The lists are cleared afterwards, so the call from
// OnDestroy on a card already sold out returns nothing a second time.
void DailyGift1SAComponent::PoolStoreItems() {
    for (const auto& view : mItemList_) {
        if (view) view->PoolStore();
    }
    for (const auto& view : mEquipItemList_) {
        if (view) view->PoolStore();
    }
    mItemList_.clear();
    mEquipItemList_.clear();
}

void DailyGift1SAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ DailyGiftSAComponent:]{0}", text);
}

REGISTER_CLASS(DailyGift1SAComponent, Component);
