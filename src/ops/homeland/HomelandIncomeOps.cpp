/*
 * Claims what the base has earned and hands the results on. The pass, chest and rank operations
 * leave the granting to their callback, while the production operations update the stored run
 * themselves, and collecting also grants the items. The pass, rank and production claims first
 * register a key with ClaimsOnTheirWay and send nothing when Begin returns false. A failed request
 * still fills every argument of the callback, with null pointers, zeros or empty lists, so a
 * callback must test the flag before it uses the rest.
 */
#include "ops/homeland/HomelandIncomeOps.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "data/items/ItemData.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/RewardGrants.h"
#include "net/convert/RewardSets.h"
#include "ops/ClaimsOnTheirWay.h"
#include "ops/Replies.h"
#include "protocol/tcp/homeland/Income.pb.h"
#include "protocol/tcp/homeland/Upgrades.pb.h"

namespace PlaneTcp {

namespace {

// The cast gives null both for a null item and for one of another class, and a wrong type gives
// null as well, so callers need a single test before they read the count.
std::shared_ptr<ItemData> AsGoods(const std::shared_ptr<BaseItemData>& item, ItemType type) {
    auto goods = std::dynamic_pointer_cast<ItemData>(item);
    return goods && goods->mItemType_ == type ? goods : nullptr;
}

/// The ladder's notable tiers, each with its analytics event.
constexpr std::pair<int, std::string_view> kRankEvents[] = {
    {0, "reach_recruit"}, {13, "reach_admiral"}, {20, "reach_max_marshal"}};

// Looks up each notable tier in the claimed rows, so a claim of rows 0, 5 and 13 sends
// reach_recruit and reach_admiral and nothing for row 5. Testing for a count above 0 keeps a
// repeated row from sending its event twice.
void ReportRankRewards(const std::vector<int>& selected, const ItemList& items) {
    for (const auto& [row, event] : kRankEvents) {
        if (std::ranges::count(selected, row) > 0) analytics::TrackEvent(event);
    }
    // Each stack of gems or gold is reported on its own with its count; an item of another kind is
    // passed over.
    for (const auto& item : items) {
        if (const auto gems = AsGoods(item, ItemType::eDiamond)) {
            analytics::GoodsSpent(ItemType::eDiamond, "ranking_reward_gems", gems->mCount_);
        } else if (const auto gold = AsGoods(item, ItemType::eGold)) {
            analytics::GoodsSpent(ItemType::eGold, "ranking_reward_coins", gold->mCount_);
        }
    }
}

}  // namespace

void HomelandIncomeOps::GetHomeLandBPReward(std::function<void(bool, Pass, Set)> callback,
                                            const std::vector<int>& normalReward,
                                            const std::vector<int>& specialReward) {
    // The bar keeps the two tracks apart: normal level 1 with special level 2 gives "home pass 1 |
    // 2", while normal levels 1 and 2 alone give "home pass 1,2 | ". The key follows the order of
    // the levels, so 2,1 counts as another claim than 1,2.
    const auto key = fmt::format("home pass {} | {}", fmt::join(normalReward, ","), fmt::join(specialReward, ","));
    if (!ClaimsOnTheirWay::Begin(key, callback)) return;
    auto request = Enveloped<ReqHomelandBattlePassRewardGet>();
    request.mutable_normalreward()->Add(normalReward.begin(), normalReward.end());
    request.mutable_specialreward()->Add(specialReward.begin(), specialReward.end());
    OperationFrame::Send<RespHomelandBattlePassRewardGet>(
        request,
        [callback](auto*, const RespHomelandBattlePassRewardGet& reply, auto&) {
            Answer(callback, true, Own(reply.hlbattlepassdata()), Own(reply.increase()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr, nullptr); });
}

void HomelandIncomeOps::PayHomelandVip(std::function<void(bool, Pass)> callback) {
    OperationFrame::Send<RespGetHomelandBattlePassVip>(
        Enveloped<ReqGetHomelandBattlePassVip>(),
        [callback](auto*, const RespGetHomelandBattlePassVip& reply, auto&) {
            Answer(callback, true, Own(reply.hlbattlepassdata()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr); });
}

void HomelandIncomeOps::GetCannonBoxReward(int boxIndex, int openMode,
                                           std::function<void(bool, Set, Set, unsigned int, unsigned int)> callback) {
    auto request = Enveloped<ReqGetCannonBoxReward>();
    request.set_index(boxIndex);
    request.set_openmode(openMode);
    OperationFrame::Send<RespGetCannonBoxReward>(
        request,
        [callback](auto*, const RespGetCannonBoxReward& reply, auto&) {
            Answer(callback, true, Own(reply.increase()), Own(reply.change()), reply.boxbuygold(),
                   reply.doublerequiredtimes());
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr, nullptr, 0u, 0u); });
}

void HomelandIncomeOps::GetHomeLandRankReward(
    std::function<void(bool, const std::vector<unsigned int>&, const ItemList&)> callback,
    const std::vector<int>& selectRewards) {
    if (!ClaimsOnTheirWay::Begin(fmt::format("home rank {}", fmt::join(selectRewards, ",")), callback)) return;
    auto request = Enveloped<ReqHomelandRankReward>();
    request.mutable_selectarray()->Add(selectRewards.begin(), selectRewards.end());
    // The selected rows are captured by value, because the success handler needs them for the
    // analytics and the caller's vector may be gone by then.
    OperationFrame::Send<RespHomelandRankReward>(
        request,
        [callback, selectRewards](auto*, const RespHomelandRankReward& reply, auto&) {
            // Converted once, ahead of the answer, so the callback and the analytics work from the
            // same items.
            const ItemList items = RewardSets::ConvertFrom(reply.increase());
            const auto& claimed = reply.gotarray();
            Answer(callback, true, std::vector<unsigned int>(claimed.begin(), claimed.end()), items);
            ReportRankRewards(selectRewards, items);
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, std::vector<unsigned int>{}, ItemList{}); });
}

void HomelandIncomeOps::MakeHomelandOfflineReward(std::function<void(bool)> callback) {
    // The server starts one run at a time and refuses another while it lasts.
    if (!ClaimsOnTheirWay::Begin("home production start", callback)) return;
    OperationFrame::Send<RespCreateHomelandOfflineReward>(
        Enveloped<ReqCreateHomelandOfflineReward>(),
        [callback](auto*, const RespCreateHomelandOfflineReward& reply, auto&) {
            KeepProduction(reply.starttimestamp(), reply.endtimestamp(), reply.increase());
            Answer(callback, true);
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false); });
}

void HomelandIncomeOps::GetHomelandOfflineReward(std::function<void(bool)> callback, std::function<void()> callClose) {
    if (!ClaimsOnTheirWay::Begin("home production", callback)) return;
    OperationFrame::Send<RespGetHomelandOfflineReward>(
        Enveloped<ReqGetHomelandOfflineReward>(),
        [callback, callClose](auto*, const RespGetHomelandOfflineReward& reply, auto&) {
            // The order matters: the collected run is ended before KeepProduction stores the
            // period and yield that the reply brings. Ending last would act on the run just
            // stored. The reply holds two sets: increase is granted now, while offlinereward
            // belongs to the stored run.
            EndProduction();
            Running<RewardGrants>().AddRewardItems(&reply.increase(), true, true, callClose);
            KeepProduction(reply.starttimestamp(), reply.endtimestamp(), reply.offlinereward());
            Answer(callback, true);
            // The optional amount is read only if the grant held gold; otherwise no event is sent.
            if (const auto gold = FirstGold(RewardSets::ConvertFrom(reply.increase()))) {
                analytics::GoodsSpent(ItemType::eGold, "manufacture_coins", *gold);
            }
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false); });
}

}  // namespace PlaneTcp
