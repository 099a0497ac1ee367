/*
 * Drives the buttons that sell a holiday's token packs, with one shared behaviour and three looks
 * that supply the labels, charge types and analytics category. InitWithData must come before
 * OnStart, because it looks up the pack and OnStart wires and fills the button only if one was
 * found. A tap hands the pack's pay id and rewards to the offer code, and the payment event comes
 * back to OnPayment for looks that report purchases.
 */
#include "ui/activities/holidays/HolidayPackButtons.h"

#include "data/items/BaseItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Purchases.h"
#include "game/session/Counts.h"
#include "game/state/outlets/Analytics.h"
#include "ui/shop/offers/OfferWindow.h"

const HolidayPackLook kLanternPackLook{.name = "Btn_BuyLantern_ItemSAComponent",
                                       .firstChargeType = static_cast<int>(ChargeType::eSpringFestivalPack1),
                                       .lastChargeType = static_cast<int>(ChargeType::eSpringFestivalPack5),
                                       .countLabel = "Text_LanternCount",
                                       .fifthMarker = "Bg_5th",
                                       .purchaseCategory = nullptr};
// The one look of the three with a purchase category, so only its buttons listen for payments.
const HolidayPackLook kStockingPackLook{.name = "Btn_BuyStocking_ItemSAComponent",
                                        .firstChargeType = static_cast<int>(ChargeType::eChristmasPack1),
                                        .lastChargeType = static_cast<int>(ChargeType::eChristmasPack5),
                                        .countLabel = "Text_StockingCount",
                                        .fifthMarker = "Bg_5th",
                                        .purchaseCategory = "ChristmasBuy"};
const HolidayPackLook kCakePackLook{.name = "Btn_BuyCake_ItemSAComponent",
                                    .firstChargeType = static_cast<int>(ChargeType::eAnniversaryPack1),
                                    .lastChargeType = static_cast<int>(ChargeType::eAnniversaryPack5),
                                    .countLabel = "Text_CakeCount",
                                    .fifthMarker = "Bg_FirstBirthday_5th",
                                    .purchaseCategory = nullptr};

void HolidayPackButton::ShowLog(std::string_view text) const {
    Log::Info("[ {}:]{}", mLook_.name, text);
}

void HolidayPackButton::InitWithData(int chargeType) {
    // An unknown charge type leaves this null, which OnStart and Buy both test.
    mChargeInfo = Running<Purchases>().GetChargeInfoByType(static_cast<ChargeType>(chargeType));
}

void HolidayPackButton::OnStart() {
    if (!mChargeInfo) return;
    mButton->OnClick.Add(this, [this] { Buy(); });
    if (mLook_.purchaseCategory)
        UI_Manager::Listen(this, "PaymentResultWithPayload", [this](std::string_view text) { OnPayment(text); });
    Text_Price->SetText(mChargeInfo->price_real);
    // Only the first reward supplies the count shown; with none, the label keeps its text and the
    // count stays 0.
    if (!mChargeInfo->rewards.empty() && mChargeInfo->rewards.front()) {
        mTokenCount = mChargeInfo->rewards.front()->mCount_;
        Text_Count->SetText(Counts::TileCountText(mTokenCount));
    }
    // The marker shows on the pack whose index equals the look's last charge type, the fifth of
    // the range.
    Bg_5th.SetActive(mChargeInfo->index == mLook_.lastChargeType);
}

void HolidayPackButton::Buy() {
    if (!mChargeInfo) return;
    offer::BuyConstructed(mChargeInfo->payID, mChargeInfo->rewards);
}

void HolidayPackButton::OnPayment(std::string_view payId) {
    // Each listening button hears of every payment, so it compares the pay id with its own;
    // otherwise one purchase would be reported by all of them. The pack cannot be null here, as
    // OnStart subscribes only after testing it.
    if (offer::LenientPayId(std::string(payId)) != mChargeInfo->payID) return;
    analytics::TrackEvent(mLook_.purchaseCategory, Format("value,{0}", mTokenCount));
}

REGISTER_CLASS(Btn_BuyLantern_ItemSAComponent, Component);
REGISTER_CLASS(Btn_BuyStocking_ItemSAComponent, Component);
REGISTER_CLASS(Btn_BuyCake_ItemSAComponent, Component);
