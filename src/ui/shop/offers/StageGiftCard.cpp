/*
 * Draws one stage gift from its product and sells it on a tap. The data and the start can come in
 * either order: whichever is second triggers the drawing, so views are filled only once both are
 * there. Drawing and buying each read the rewards from the held product, and both a drawing and a
 * payment result lead to a delayed layout pass on the price group.
 */
#include "ui/shop/offers/StageGiftCard.h"

#include "data/items/BaseItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/layout/Layouts.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "ui/shop/offers/SpecialGifts.h"

namespace {

constexpr float kRelayPriceSeconds = 0.1f;

}  // namespace

void StageGiftSAComponent::InitWithData(std::shared_ptr<ChargePointInfo> gift, int index) {
    if (!gift) return;
    mGiftData = std::move(gift);
    mIndex = index;
    // Before the start the gift is only kept and OnStart draws it; afterwards a new gift redraws
    // the card at once.
    if (mStarted_) InitUI();
}

void StageGiftSAComponent::OnStart() {
    mStarted_ = true;
    // Added once here, the handler reads mGiftData at the tap, so a later InitWithData needs no
    // new wiring.
    if (Bg_Gift) Bg_Gift->OnClick.Add(this, [this] { Buy(); });
    UI_Manager::Listen(this, "PaymentResultWithPayload", [this](const std::string&) { RelayPrice(); });
    UI_Manager::Listen(this, "KeloSdk_RefreshChargePriceInfo", [this](const std::string&) {
        if (mGiftData)
            offer::ShowPrice(*mGiftData, Text_Price_StageGift.Get(), Text_OriginalPrice_StageGift.Get(),
                             Price_StageGift.Get());
    });
    if (mGiftData) InitUI();
}

void StageGiftSAComponent::InitUI() {
    const int i = mIndex;
    Img_Offer.SetActive(i != 0);
    Img_Offer_1.SetActive(i == 0);
    if (Text_Title) Text_Title->SetText(Format(Localizer::Get("Text_Shop_StageGift_Title"), i + 1));
    // The marks repeat every three places: index 0 shows neither, 1 green, 2 purple, 3 neither
    // again, 4 green.
    Img_Green.SetActive(i % 3 == 1);
    Img_Purple.SetActive(i % 3 == 2);
    if (Text_Price_StageGift) Text_Price_StageGift->SetText(mGiftData->price_real);
    if (Text_OriginalPrice_StageGift) Text_OriginalPrice_StageGift->SetText(mGiftData->price_origin);
    RelayPrice();
    const SharedList<BaseItemData> rewards(mGiftData->rewards.begin(), mGiftData->rewards.end());
    if (Gift_Item)
        offer::FillRowWithPlus(*Gift_Item, Img_Add_StageGift.Get(), rewards,
                               [i](Node& cell, const std::shared_ptr<BaseItemData>& reward) {
                                   if (const auto item = cell.GetComponent<Gift_ItemSAComponent>())
                                       item->InitWithData(reward, i);
                               });
    if (Text_Gift_Desc) Text_Gift_Desc->SetText(offer::RewardDescription(rewards));
}

void StageGiftSAComponent::Buy() const {
    if (!mGiftData) return;
    const SharedList<BaseItemData> rewards(mGiftData->rewards.begin(), mGiftData->rewards.end());
    ShowLog(Format("buy {0}", mGiftData->payID));
    offer::BuyWithRewards(mGiftData->payID, rewards, offer::IndexField::ePlane);
}

void StageGiftSAComponent::RelayPrice() {
    StartRoutine(WaitToRelayPrice());
}

Routine StageGiftSAComponent::WaitToRelayPrice() {
    // The view is tested after the wait, since the rebuild happens only then.
    co_await RealSeconds(kRelayPriceSeconds);
    if (Price_StageGift) Layouts::RebuildNow(*Price_StageGift);
}

void StageGiftSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ StageGiftSAComponent:]{0}", text);
}

REGISTER_CLASS(StageGiftSAComponent, Component);
