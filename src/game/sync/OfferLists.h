#pragma once

#include "framework/collections/Shared.h"
#include "game/Facets.h"

class DailyGifts;
class DynamicOffer;
class KAC;
class Rebate;
class SelfServicShop;
class UserDifferentGift;
class VantorExchange;

/// A facet of GameRunningData: the packs and shops that the server offers to this player.
class OfferLists {
public:
    /// The packs that follow the first purchase.
    std::shared_ptr<KAC> mSpecialKAC2_;
    std::shared_ptr<KAC> mSpecialKAC3_;
    std::shared_ptr<KAC> mSpecialKAC4_;
    SharedList<KAC> mSuperValueGiftsList;
    SharedList<DynamicOffer> mDynamicOfferList;
    SharedList<UserDifferentGift> mUserDistinctGiftsList;
    std::shared_ptr<DailyGifts> mDailyGifts;
    SharedList<DailyGifts> mDailyGiftsList;
    SharedList<VantorExchange> mVantorExchangeList;
    std::shared_ptr<Rebate> mRebateData;
    std::shared_ptr<SelfServicShop> mSelfServiceShopData;

    /// The row of the item that the daily supply gives, and how many.
    int mDailySupplyItemIndex = 15;
    int mDailySupplyItemCount = 10;
};
