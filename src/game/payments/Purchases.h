#pragma once

#include <vector>

#include "framework/collections/OrderedSet.h"
#include "game/Facets.h"
#include "game/payments/ChargeType.h"

class ChargePointInfo;
class PaymentKAC;

/// A facet of GameRunningData: the store's products, and which of them the player has bought.
class Purchases {
public:
    enum class PurchaseType { eIOS_Examine, eCommon };
    enum class RemoteIosShowBillingType { eNone = -1, eHide, eShow };

    /// Null when the store has no such product.
    std::shared_ptr<ChargePointInfo> GetChargeInfoByType(ChargeType type) const;

    // Take over the server's lists of pay ids.
    void CheckBoughtPayIdSet(const auto& payIds) { mHadBoughtPayIdSet_ = {payIds.begin(), payIds.end()}; }
    void CheckGettedChapterPayment(const auto& payIds) { mHadPayIdForChapterGift_ = {payIds.begin(), payIds.end()}; }

    bool IsPayed(int payId) const { return mHadBoughtPayIdSet_.contains(payId); }
    /// Also true for what is not on sale, so that it is not offered.
    bool IsPayed(ChargeType type) const { return IsTaken(type, mHadBoughtPayIdSet_); }
    /// The same for the chapter packs.
    bool IsPayed_Old(ChargeType type) const { return IsTaken(type, mHadPayIdForChapterGift_); }

    /// By pay id.
    OrderedMap<int, std::shared_ptr<ChargePointInfo>> mChargePointInfos_;
    std::vector<std::shared_ptr<ChargePointInfo>> mStageLimitBuyGiftList_;
    /// The store has sent its prices.
    bool mGotPaymentDataTag_ = false;
    bool mNeedParseFloatPriceTag = false;
    PurchaseType mPurchaseType_ = PurchaseType::eCommon;
    /// Whether every way to pay is shown.
    RemoteIosShowBillingType mShowBtnAllBillingType = RemoteIosShowBillingType::eNone;

    OrderedSet<int> mHadBoughtPayIdSet_;
    OrderedSet<int> mHadPayIdForChapterGift_;
    /// The first-payment gift is no longer on offer: it was bought, or the server offers none.
    bool IsGetFirstPayGift() const;
    /// The packs that the server offered at login; null before it.
    std::shared_ptr<PaymentKAC> mPaymentKAC_;

    /// The older and the newer medal subscription: 0 none, 1 silver, 2 gold.
    int mMedalGotTag_ = 0;
    int mMedalGotTagNew_ = 0;
    /// The subscription is on free trial.
    bool IsTrail = false;
    /// The discount card and the honour card are held as a subscription, or for good.
    bool mCardVipGotTag_ = false;
    bool mHonorCardVipGotTage_ = false;

private:
    bool IsTaken(ChargeType type, const OrderedSet<int>& payIds) const;
};
