/*
 * Runs two pop-up windows that each sell one pack of rewards, and a cell that draws a single
 * reward. The last-chance window is handed its pack through InitWithData before Init reads it; the
 * super-value window fetches its own in Init, by the type set earlier. Both clone a hidden cell
 * template for each reward, join the clones with Img_Add copies and hook the purchase to a button.
 * Each then listens for PaymentResultWithPayload and closes when the reported pay id fits.
 */
#include "ui/shop/offers/ValuePacks.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/ChargeType.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/OfferLists.h"
#include "net/convert/ItemConverters.h"
#include "protocol/common/Offers.pb.h"
#include "ui/shop/offers/OfferWindow.h"
#include "ui/widgets/commerce/LastChancePopup_ItemSAComponent.h"
#include "ui/widgets/commerce/RewardIcons.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr int kSmallSuperValue = static_cast<int>(ChargeType::eSuperValueSmall);

void SetShown(Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

// The last-chance pack.

SharedList<BaseItemData> UI_OfferGift_LastChance::DisplayList(const SharedList<BaseItemData>& rewards) {
    SharedList<BaseItemData> shown;
    for (const auto& reward : rewards) {
        if (!reward) continue;
        // Entries are dereferenced without a check, which holds because only non-null records are
        // ever pushed into the list. Two rewards of one row with counts 2 and 3 end as one entry
        // of 5, at the place of the first.
        const auto same = std::ranges::find_if(shown, [&](const std::shared_ptr<BaseItemData>& entry) {
            return entry->mDataIndex_ == reward->mDataIndex_;
        });
        if (same != shown.end()) {
            // The count of each entry adds up, as the payload sells them.
            (*same)->mCount_ += reward->mCount_;
            continue;
        }
        // The list gets its own records, so that adding up counts leaves the pack's rewards as
        // they are; the buy button still sends those unmerged.
        if (auto fresh = Storage::CreateBaseItem(reward->mDataTypeIndex_, reward->mDataIndex_, reward->mCount_))
            shown.push_back(std::move(fresh));
    }
    return shown;
}

void UI_OfferGift_LastChance::Init() {
    offer::WireClose(*this, {Btn_Close.Get()}, Panel.Get(), offer::CloseAction(*this, offer::CloseForm::ePlain, false));
    // Closing is wired before this check, so a window without a pack can still be dismissed.
    if (!mData) return;
    // The event name carries the pay id less 101, so pay id 103 reports show_only_once_pack2.
    analytics::TrackEvent(Format("show_only_once_pack{0}", mData->payId - 101), "");
    SetShown(Text_Title.Get(), mData->onlyOnce != 0);
    SetShown(Text_Title_1.Get(), mData->onlyOnce == 0);
    // The template and the plus are hidden once here, and each clone is switched on by itself.
    if (LastChancePopup_Item) LastChancePopup_Item->SetActive(false);
    if (Img_Add) Img_Add->SetActive(false);
    const SharedList<BaseItemData> shown = DisplayList(mData->items);
    for (size_t i = 0; i < shown.size() && LastChancePopup_Item; ++i) {
        // A plus goes before each cell but the first, so three entries get two of them.
        if (i > 0 && Img_Add) Instantiate(*Img_Add, Img_Add->Parent())->SetActive(true);
        const Handle<Node> cell = Instantiate(*LastChancePopup_Item, LastChancePopup_Item->Parent());
        if (const auto item = cell->GetComponent<LastChancePopup_ItemSAComponent>()) item->InitWithData(shown[i]);
        cell->SetActive(true);
    }
    if (Text_Gift_Desc) Text_Gift_Desc->SetText(offer::RewardDescription(shown, true));
    if (const auto product = Running<ChargePoints>().GetChargeInfoByPayId(mData->payId); product && Text_Price)
        Text_Price->SetText(product->price_real);
    if (Bg_Gift_LastChance)
        Bg_Gift_LastChance->OnClick.Add(this, [this] {
            // The pack is read at the press, not captured, so a later InitWithData decides what is
            // bought.
            if (mData) offer::BuyWithRewards(mData->payId, mData->items);
        });
    Listen("PaymentResultWithPayload", [this](const std::string& payId) {
        // The purchase road has marked the home page's pack bought.
        if (!mData || offer::LenientPayId(payId) != mData->payId) return;
        Close(true);
    });
}

// The super-value pack.

void UI_OfferGift_SuperValue::SetSuperGiftType(int type) {
    // Call this before Init, which reads both fields to choose the pack and the picture. Without
    // the call the window keeps type 1 and counts as opened by the main menu.
    mType_ = type;
    mIsPopByMainMenu_ = false;
    if (type == 2) analytics::TrackEvent("show_valuepack_small", "");
}

void UI_OfferGift_SuperValue::Init() {
    // Type 1 passes false here and any other type passes true.
    mData = Running<OfferLists>().GetSuperValueGift(mType_ != 1);
    if (mData) {
        if (Btn_Buy)
            Btn_Buy->OnClick.Add(this, [this] {
                // The handler checks again because mData is a public member that can change after
                // Init.
                if (mData) offer::BuyKac(*mData);
            });
        InitWithData();
    }
    offer::WireClose(*this, {Btn_Close.Get()}, Panel.Get(), offer::CloseAction(*this, offer::CloseForm::ePlain, true));
    Listen("PaymentResultWithPayload", [this](const std::string& payId) {
        // The result is matched by charge type rather than by the pack held, so this works even
        // when no pack was found.
        if (offer::ChargeTypeOf(offer::LenientPayId(payId)) == kSmallSuperValue)
            offer::CloseAction(*this, offer::CloseForm::ePlain, true)();
    });
    // At most one picture is on: the main menu's wins over the type, and otherwise types 1 and 2
    // each have their own.
    SetShown(Img_Show.Get(), mIsPopByMainMenu_);
    SetShown(Img_Show1.Get(), !mIsPopByMainMenu_ && mType_ == 1);
    SetShown(Img_Show2.Get(), !mIsPopByMainMenu_ && mType_ == 2);
}

// Needs a non-null mData; Init calls it only after checking that.
void UI_OfferGift_SuperValue::InitWithData() {
    if (!SuperValuePopup_Item) return;
    mList_ = SuperValuePopup_Item->Parent();
    SuperValuePopup_Item->SetActive(false);
    if (Img_Add) Img_Add->SetActive(false);
    const auto product = Running<ChargePoints>().GetChargeInfoByPayId(static_cast<int>(mData->payid()));
    // Without a product the templates are already hidden, and the list, description and prices are
    // left unfilled.
    if (!product) return;
    SharedList<BaseItemData> rewards;
    if (mData->gold() != 0) {
        if (auto gold = ItemData::CreateGoldItem(static_cast<int>(mData->gold()))) rewards.push_back(std::move(gold));
    }
    if (mData->diamond() != 0) {
        if (auto gems = ItemData::CreateDiamondItem(static_cast<int>(mData->diamond())))
            rewards.push_back(std::move(gems));
    }
    for (const GoodsItem& goods : mData->goods()) {
        if (auto item = ItemConverters::ConvertFrom(goods)) rewards.push_back(std::move(item));
    }
    for (const EquipmentItem& piece : mData->equipments()) {
        // One equipment entry can convert to several records, and each becomes a cell of its own.
        for (auto& record : ItemConverters::ConvertFrom(piece)) rewards.push_back(std::move(record));
    }
    Handle<Node> lastPlus;
    for (const auto& reward : rewards) {
        const Handle<Node> cell = Instantiate(*SuperValuePopup_Item, mList_);
        cell->SetActive(true);
        cell->SetLocalScale(Vec3(1.f));
        if (const auto item = cell->GetComponent<SuperValuePopup_ItemSAComponent>()) item->InitWithItemData(reward);
        if (Img_Add) {
            // Here a plus follows every cell, and the last one is hidden after the loop: three
            // rewards make three, of which two stay visible. With no rewards the handle stays
            // empty.
            lastPlus = Instantiate(*Img_Add, mList_);
            lastPlus->SetActive(true);
            lastPlus->SetLocalScale(Vec3(1.f));
        }
    }
    if (lastPlus) lastPlus->SetActive(false);
    if (Text_Desc_1) Text_Desc_1->SetText(offer::RewardDescription(rewards, true));
    if (Text_OriginalPrice) Text_OriginalPrice->SetText(product->price_origin);
    if (Price) Price->SetText(product->price_real);
}

// The shop list's reward cell.

void SuperValue_ItemSAComponent::InitWithItemData(std::shared_ptr<BaseItemData> reward) {
    mItemData_ = std::move(reward);
    // A null reward is stored, but the icon and count keep what they showed.
    if (mItemData_) offer::DrawRewardIcon(*mItemData_, Img_Icon.Get(), Text_Count.Get());
}

void SuperValue_ItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ SuperValue_ItemSAComponent:]{0}", text);
}

REGISTER_CLASS(UI_OfferGift_LastChance, OfferWindow);
REGISTER_CLASS(UI_OfferGift_SuperValue, OfferWindow);
REGISTER_CLASS(SuperValue_ItemSAComponent, Component);
