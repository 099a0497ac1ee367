/*
 * Shows and sells the gift of the furthest stage the player has reached. Init picks the gift from
 * the purchase list by stage, wires closing and buying, then hands over to InitUI, which writes
 * the texts and prices and fills the reward row. The window passes its own stage index to the
 * reward cells, so a cell and the window around it take the same colour. A tap on the buy button
 * just starts the payment; the window closes when a payment result with the gift's pay id arrives.
 */
#include "ui/shop/offers/UI_OfferGift_StageGift.h"

#include "engine/ui/canvas/UiRect.h"

#include "data/items/BaseItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/localization/Localizer.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Purchases.h"
#include "game/session/Counts.h"
#include "game/state/PlayerProgress.h"
#include "game/state/outlets/Analytics.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

void SetShown(Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

// A reward.

void StageGiftItemSAComponent::InitWithData(const std::shared_ptr<BaseItemData>& reward, int index) {
    // Stored before ShowColour, which reads it. With a null reward the cell still gets its colour,
    // while its icon and count stay as they were.
    mStageIndex = index;
    // The template cell may have started before it is given its stage.
    ShowColour();
    if (!reward) return;
    if (Text_Count) Text_Count->SetText(Counts::TileCountText(reward->mCount_));
    if (Img_Icon) {
        ItemLook::ShowGlyph(*Img_Icon, ItemLook::GlyphOf(*reward));
        reward->GetIcon(ItemLook::Into(Img_Icon));
    }
}

void StageGiftItemSAComponent::OnStart() {
    ShowColour();
}

void StageGiftItemSAComponent::ShowColour() {
    // The looks repeat every three stages: indexes 1 and 4 are green, 2 and 5 purple, and for 0
    // and 3 both images are hidden.
    SetShown(Img_Green_I.Get(), mStageIndex % 3 == 1);
    SetShown(Img_Purple_I.Get(), mStageIndex % 3 == 2);
}

void StageGiftItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ StageGiftItemSAComponent:]{0}", text);
}

// The window.

void UI_OfferGift_StageGift::Init() {
    offer::WireClose(*this, {Btn_Close.Get()}, nullptr, offer::CloseAction(*this, offer::CloseForm::ePlain, false));
    Purchases& purchases = Running<Purchases>();
    // Turns the stage number into a list position, so stage 3 reads gifts[2]. Stage 0 gives -1,
    // which the range check below rejects, as it does a stage past the end of the list; mGiftData
    // then stays null and Init stops with just the closing wired.
    mIndex = Running<PlayerProgress>().mAchieveStage_ - 1;
    const auto& gifts = purchases.mStageLimitBuyGiftList_;
    if (mIndex >= 0 && mIndex < static_cast<int>(gifts.size())) mGiftData = gifts[static_cast<size_t>(mIndex)];
    if (!mGiftData) return;
    // Results of other products arrive here too, so the id is compared before the window closes.
    Listen("PaymentResultWithPayload", [this](const std::string& payId) {
        if (mGiftData && offer::LenientPayId(payId) == mGiftData->payID) Close(true);
    });
    if (Btn_Buy)
        Btn_Buy->OnClick.Add(this, [this] {
            if (mGiftData) offer::BuyChargePoint(*mGiftData);
        });
    bool oldBought = false;
    // Walks the enum values from the first stage gift to the seventh, both included, which relies
    // on their being consecutive. One old purchase is enough to show the thanks.
    for (int type = static_cast<int>(ChargeType::eGiftStage1); type <= static_cast<int>(ChargeType::eGiftStage7);
         ++type) {
        if (purchases.IsPayed_Old(static_cast<ChargeType>(type))) {
            oldBought = true;
            break;
        }
    }
    SetShown(StageGift_Info.Get(), oldBought);
    // The thanks of an earlier buyer has its line between the contents and the price; without it the panel closes up.
    if (!oldBought && StageGift_Info) {
        if (const Handle<Node> popup = GetNode().Find("Popup")) {
            constexpr float kInfoRoom = 60.f;
            UiRect& frame = UiRect::Of(*popup);
            // Takes the line's room off the height alone: a panel of 900 becomes 840.
            frame.SetHeight(frame.Height() - kInfoRoom);
        }
    }
    analytics::TrackEvent("ShowGameGift", Format("text,chapter_pack{0}_show", mIndex + 1));
    InitUI();
}

// Reads mGiftData without a check, so it may run only after Init has found a gift.
void UI_OfferGift_StageGift::InitUI() {
    const int i = mIndex;
    SetShown(Img_Offer.Get(), i != 0);
    SetShown(Img_Offer_1.Get(), i == 0);
    // Players count stages from one: index 2 is titled as 3, the same number that the analytics
    // event carries.
    if (Text_Title) Text_Title->SetText(Format(Localizer::Get("Text_Shop_StageGift_Title"), i + 1));
    SetShown(Img_Green.Get(), i % 3 == 1);
    SetShown(Img_Purple.Get(), i % 3 == 2);
    if (Text_Price) Text_Price->SetText(mGiftData->price_real);
    if (Text_OriginalPrice) Text_OriginalPrice->SetText(mGiftData->price_origin);
    SharedList<BaseItemData> rewards(mGiftData->rewards.begin(), mGiftData->rewards.end());
    if (StageGiftItem) {
        offer::FillRowWithPlus(*StageGiftItem, Img_Add_StageGift.Get(), rewards,
                               [i](Node& cell, const std::shared_ptr<BaseItemData>& reward) {
                                   if (const auto item = cell.GetComponent<StageGiftItemSAComponent>())
                                       item->InitWithData(reward, i);
                               });
    }
    if (Text_Gift_Desc) Text_Gift_Desc->SetText(offer::RewardDescription(rewards));
}

REGISTER_CLASS(StageGiftItemSAComponent, Component);
REGISTER_CLASS(UI_OfferGift_StageGift, OfferWindow);
