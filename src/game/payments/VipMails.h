#pragma once

#include <cstdint>

#include "framework/collections/OrderedSet.h"

/// A facet of GameManager: what the subscriptions send by local mail. Each set holds the time stamps of the mails that
/// wait.
class VipMails {
public:
    bool mIsNeedVipCompensation = false;
    OrderedSet<uint64_t> mVipMovieTickets;
    uint64_t mLastSendVipMovieTicketTimestamp = 0;

    OrderedSet<uint64_t> mDiscountsCardVipGoods;
    OrderedSet<uint64_t> mDiscountsCardCheckTimestamp;
    uint64_t mLastSendDiscountsCardVipGoodsTimestamp_ = 0;

    OrderedSet<uint64_t> mHonorCardVipGoods;
    OrderedSet<uint64_t> mHonorCardCheckTimestamp;
    uint64_t mLastSendHonorCardVipGoodsTimestamp_ = 0;
};
