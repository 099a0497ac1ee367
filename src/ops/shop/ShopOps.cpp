/*
 * Sends the purchases of the video, daily, hourly and self-service shops and the uses of video
 * tickets, and brings the local state in line with the replies. Depending on the method, the
 * handler applies goods and cost through RewardGrants, writes totals from the server into Storage
 * or the player's fields, or only hands the goods to the window. Where the callback stands among
 * these steps matters, because it decides whether a window sees the old or the new state.
 */
#include "ops/shop/ShopOps.h"

#include <fmt/format.h>

#include "data/items/ItemData.h"
#include "game/state/Storage.h"
#include "game/sync/PersonFields.h"
#include "game/sync/RewardGrants.h"
#include "ops/ClaimsOnTheirWay.h"
#include "ops/Replies.h"
#include "ops/ReplyMerge.h"
#include "ops/SendForDone.h"
#include "protocol/tcp/rewards/Advertisements.pb.h"
#include "protocol/tcp/shop/Shops.pb.h"

namespace PlaneTcp {

void ShopOps::VideoShop(int index, bool isUseVideoTicket, std::function<void(bool)> callback) {
    auto request = Enveloped<ReqVideoShop>();
    request.set_index(index);
    request.set_isusevideoticket(isUseVideoTicket);
    OperationFrame::Send<RespVideoShop>(
        request,
        [callback](auto*, const RespVideoShop& reply, auto&) {
            // Cost first, then goods, then the callback, so the window hears of the purchase when
            // both are done. Neither part is checked for presence; an unset one is passed as
            // protobuf's empty default message.
            Running<RewardGrants>().ConsumeRewardItems(&reply.reduce());
            Running<RewardGrants>().AddRewardItems(&reply.increase(), true, true);
            Answer(callback, true);
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false); });
}

void ShopOps::VideoShopRefresh(bool isUseVideoTicket, std::function<void(bool, const std::vector<int>&)> callback) {
    auto request = Enveloped<ReqVideoShopRefresh>();
    request.set_isusevideoticket(isUseVideoTicket);
    OperationFrame::Send<RespVideoShopRefresh>(
        request,
        [callback](auto*, const RespVideoShopRefresh& reply, auto&) {
            // A refresh can cost something but grants nothing, so only the reduction is applied.
            // The new offers go to the window and are not stored here.
            Running<RewardGrants>().ConsumeRewardItems(&reply.reduce());
            const auto& offers = reply.videoadshopdata();
            Answer(callback, true, std::vector<int>(offers.begin(), offers.end()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, std::vector<int>{}); });
}

// Neither the gift nor the cost is applied here; the window gets both as shared pointers and has
// to settle them. On failure both are null and the two daily flags stay as they were.
void ShopOps::VideoGetItemsOfShop(
    int type, bool isUseTicket, int goldCount,
    std::function<void(bool, std::shared_ptr<RewardItems>, std::shared_ptr<RewardItems>)> callback) {
    auto request = Enveloped<ReqDailyShopVideoReward>();
    request.set_typeindex(type);
    request.set_goldcount(goldCount);
    request.set_isuseticket(isUseTicket);
    OperationFrame::Send<RespDailyShopVideoReward>(
        request,
        [callback](auto*, const RespDailyShopVideoReward& reply, auto&) {
            // The window grants the gift, and may still read yesterday's flags while it does.
            Answer(callback, true, Own(reply.increase()), Own(reply.reduce()));
            auto& shop = Manager<PersonFields>();
            shop.isDailyGoldGot = reply.isdailygoldgot();
            shop.isDailyDiamondGot = reply.isdailydiamondgot();
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr, nullptr); });
}

void ShopOps::WatchAdVideo(std::function<void(int)> callback) {
    auto request = Enveloped<ReqWatchAdVideo>();
    // The reply's content is not read: its arrival is the success. The callback takes an int, 1
    // for success and 0 for failure, not a count of videos.
    OperationFrame::Send<RespWatchAdVideo>(
        request, [callback](auto*, auto&, auto&) { Answer(callback, 1); },
        [callback](auto*, auto&, auto&) { Answer(callback, 0); });
}

void ShopOps::ConsumeVideoTickets(std::function<void(int)> callback, TicketType type, int count) {
    auto request = Enveloped<ReqConsumeVideoTickets>();
    request.set_count(count);
    request.set_type(static_cast<uint32_t>(type));
    OperationFrame::Send<RespConsumeVideoTickets>(
        request,
        [callback](auto*, const RespConsumeVideoTickets& reply, auto&) {
            // The tickets are spent whether or not the window that asked is still there.
            Storage& storage = Running<Storage>();
            // The reply carries the tickets that are left, not the number spent, so the stack is
            // overwritten rather than reduced. With 5 held and 2 spent the reply says 3, and 3 is
            // stored and answered. Without a ticket stack this step is skipped and the rest still
            // runs.
            if (const auto stack = storage.GetStorageItemByType(ItemType::eMovieTicket))
                stack->mCount_ = static_cast<int>(reply.ticketcount());
            storage.CountTicketSpent();
            Answer(callback, static_cast<int>(reply.ticketcount()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, -1); });
}

void ShopOps::SelfServiceShop(std::function<void(bool)> callback, const std::vector<int>& indexes) {
    auto request = Enveloped<ReqSelfServiceShop>();
    // One request carries the whole selection, and the reply brings a single increase and a single
    // reduction for it.
    request.mutable_selectedindexs()->Add(indexes.begin(), indexes.end());
    OperationFrame::Send<RespSelfServiceShop>(
        request,
        [callback](auto*, const RespSelfServiceShop& reply, auto&) {
            Running<RewardGrants>().AddRewardItems(&reply.increase(), true, true);
            Running<RewardGrants>().ConsumeRewardItems(&reply.reduce());
            Answer(callback, true);
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false); });
}

void ShopOps::GetDiamondHourlyShop(std::function<void(bool, HourlyShop)> callback) {
    auto request = Enveloped<ReqGetDiamondHourlyShop>();
    OperationFrame::Send<RespGetDiamondHourlyShop>(
        request,
        [callback](auto*, const RespGetDiamondHourlyShop& reply, auto&) {
            // The shop is passed on and not kept here. On failure the pointer is null, so the flag
            // must be read before it is used.
            Answer(callback, true, Own(reply.diamondshop()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr); });
}

void ShopOps::BuyDiamondHourlyShop(int64_t version, int buyIndex, int openMode,
                                   std::function<void(bool, std::shared_ptr<RewardItems>, int, HourlyShop)> callback) {
    // Each of the hour's offers sells once: the same offer asked again before its answer, as by two taps, is not sent.
    if (!ClaimsOnTheirWay::Begin(fmt::format("hourly gem shop {} {}", version, buyIndex), callback)) return;
    auto request = Enveloped<ReqBuyDiamondHourlyShop>();
    request.set_shopversion(version);
    request.set_buyindex(buyIndex);
    request.set_openmode(openMode);
    OperationFrame::Send<RespBuyDiamondHourlyShop>(
        request,
        [callback](auto*, const RespBuyDiamondHourlyShop& reply, auto&) {
            // Nothing is applied here: the goods, the diamond figure and the shop after the
            // purchase all go to the window.
            Answer(callback, true, Own(reply.increase()), static_cast<int>(reply.diamond()), Own(reply.diamondshop()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr, 0, nullptr); });
}

void ShopOps::BuyLackGold(int way, int goldCount, std::function<void(bool)> callback) {
    auto request = Enveloped<ReqBuyLackGold>();
    // Both numbers must not be negative: the cast to unsigned would turn -1 into 4294967295.
    request.set_way(static_cast<uint32_t>(way));
    request.set_goldcount(static_cast<uint32_t>(goldCount));
    OperationFrame::Send<RespBuyLackGold>(
        request,
        [callback](auto*, const RespBuyLackGold& reply, auto&) {
            // The callback runs before the two setters, so code inside it that reads gold or
            // diamonds does not yet see this reply's figures. The setters run even when there is
            // no callback.
            if (callback) callback(true);
            reply::SetGold(static_cast<int>(reply.gold()));
            reply::SetDiamond(static_cast<int>(reply.diamond()));
        },
        [callback](auto*, auto&, auto&) {
            if (callback) callback(false);
        });
}

void ShopOps::InGameShopConversion(int diamondCount, std::function<void(bool)> callback) {
    auto request = Enveloped<ReqInGameShopConversion>();
    request.set_diamondamount(diamondCount);
    // Only success or failure comes back; this method reads no amount from the reply and changes
    // no balance itself.
    SendForDone<RespInGameShopConversion>(request, std::move(callback));
}

}  // namespace PlaneTcp
