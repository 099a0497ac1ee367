/*
 * Turns calls from the two modes into server requests, and the replies into callback arguments.
 * Hit-ball replies hand their pass state to the caller unapplied, while the proving ground's
 * upgrade and score replies go through ApplyTrialField first, so their callbacks run after the
 * local state was updated. BattleRecorder frames a battle: the reply to a start gives it the seed,
 * and the request that ends the battle carries what Close returns. The failure handlers touch no
 * state and answer false, with a null pass where one is expected.
 */
#include "ops/modes/HitBallOps.h"

#include <fmt/format.h>

#include "data/items/ItemData.h"
#include "game/record/BattleRecorder.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/PersonMerge.h"
#include "game/sync/RewardGrants.h"
#include "net/convert/RewardSets.h"
#include "ops/Replies.h"
#include "ops/modes/TrialFieldEntry.h"
#include "protocol/tcp/battle/Activities.pb.h"
#include "protocol/tcp/battle/HitBall.pb.h"

namespace PlaneTcp {

namespace {

// Serves the hit-ball requests whose reply carries nothing to handle but the pass state. On a
// failure the pass is null, so a caller tests the flag before it reads the pass.
template <class Reply>
void SendForPass(const google::protobuf::Message& request, std::function<void(bool, HitBallOps::Pass)> callback) {
    OperationFrame::Send<Reply>(
        request, [callback](auto*, const Reply& reply, auto&) { Answer(callback, true, Own(reply.hitballdata())); },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr); });
}

/// The gold of each gold record, in order.
std::vector<int> GoldCounts(const RewardItems& rewards) {
    std::vector<int> counts;
    for (const auto& item : RewardSets::ConvertFrom(rewards)) {
        // The cast gives null for a record that is not an ItemData, and such a record is skipped.
        // Counts are not summed: gold 100, an item of another type, then gold 50 gives {100, 50}.
        const auto goods = std::dynamic_pointer_cast<ItemData>(item);
        if (goods && goods->mItemType_ == ItemType::eGold) counts.push_back(goods->mCount_);
    }
    return counts;
}

/// Applies the proving ground's state and what it cost; then each gold record moves an analytics counter on.
template <class Reply>
void ApplyTrialField(const Reply& reply, TrialFieldCoins counter, int leastGold) {
    // A reply without the state applies nothing: no cost is consumed and no counter moves, yet
    // both callers still answer true.
    if (!reply.has_tfdata()) return;
    Running<PersonMerge>().CheckTrialFieldData(&reply.tfdata());
    Running<RewardGrants>().ConsumeRewardItems(&reply.reduce());
    for (const int gold : GoldCounts(reply.reduce())) {
        // The bound is inclusive. With leastGold 1, records of 0, 30 and 5 pass on 30 and 5; with
        // the lowest int all three pass, each in a call of its own.
        if (gold >= leastGold) CountTrialFieldCoins(counter, gold);
    }
}

}  // namespace

// The flag goes to the server and is also captured, because it decides later whether the reply's
// seed is used. The seed is given before the callback runs, so a battle begun from the callback
// finds it in place. A seed of 0 counts as none.
void HitBallOps::StartHitBallGame(std::function<void(bool, Pass)> callback, int playPlaneID, bool isStartGame) {
    auto request = Enveloped<ReqStartHitBallGame>();
    request.set_playplaneid(playPlaneID);
    request.set_isstartgame(isStartGame);
    OperationFrame::Send<RespStartHitBallGame>(
        request,
        [callback, isStartGame](auto*, const RespStartHitBallGame& reply, auto&) {
            // A plane changed within a run flies the same battle on, already seeded.
            if (isStartGame && reply.battleseed() != 0) BattleRecorder::GiveSeed(reply.battleseed());
            Answer(callback, true, Own(reply.hitballdata()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr); });
}

void HitBallOps::EndHitBallGame(std::function<void(bool, Pass)> callback, int mainScore) {
    auto request = Enveloped<ReqEndHitBallGame>();
    request.set_addscore(mainScore);
    // Close runs while the request is being built, so the recording has ended even if the request
    // then fails.
    request.set_battlerecord(BattleRecorder::Close());
    SendForPass<RespEndHitBallGame>(request, std::move(callback));
}

void HitBallOps::PayHitBallVip(std::function<void(bool, Pass)> callback) {
    SendForPass<RespPayHitBallVip>(Enveloped<ReqPayHitBallVip>(), std::move(callback));
}

// The two tracks travel as separate lists of levels. A failure yields an empty item list, so the
// flag, not the list, tells a failed claim from a reply without items.
void HitBallOps::GetHitBallShop(std::function<void(bool, Pass, const ItemList&)> callback,
                                const std::vector<int>& normalReward, const std::vector<int>& specialReward) {
    auto request = Enveloped<ReqGetHitBallShop>();
    request.mutable_normalreward()->Add(normalReward.begin(), normalReward.end());
    request.mutable_specialreward()->Add(specialReward.begin(), specialReward.end());
    OperationFrame::Send<RespGetHitBallShop>(
        request,
        [callback](auto*, const RespGetHitBallShop& reply, auto&) {
            Answer(callback, true, Own(reply.hitballdata()), RewardSets::ConvertFrom(reply.reward()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr, ItemList{}); });
}

// The callback learns success alone; the state after the upgrade arrives through ApplyTrialField,
// which runs first.
void HitBallOps::UpgradePlaneAttribute(int type, std::function<void(bool)> callback) {
    auto request = Enveloped<ReqUpgradePlaneAttribute>();
    request.set_attributetype(type);
    OperationFrame::Send<RespUpgradePlaneAttribute>(
        request,
        [callback](auto*, const RespUpgradePlaneAttribute& reply, auto&) {
            // Every gold record counts, even an empty one.
            ApplyTrialField(reply, TrialFieldCoins::eUsed, std::numeric_limits<int>::min());
            Answer(callback, true);
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false); });
}

void HitBallOps::SetTrialFieldTallScore(int curLv, int curScore, bool isPass, int coinCount,
                                        std::function<void(bool)> callback) {
    auto request = Enveloped<ReqSetTrialFieldTallScore>();
    request.set_curlevel(curLv);
    request.set_curscore(curScore);
    request.set_ispass(isPass);
    request.set_coincount(coinCount);
    request.set_battlerecord(BattleRecorder::Close());
    OperationFrame::Send<RespSetTrialFieldTallScore>(
        request,
        [callback](auto*, const RespSetTrialFieldTallScore& reply, auto&) {
            // The bound of 1 keeps records of zero gold away from the counter, unlike in the
            // upgrade.
            ApplyTrialField(reply, TrialFieldCoins::eGot, 1);
            Answer(callback, true);
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false); });
}

}  // namespace PlaneTcp

// The class lies outside PlaneTcp, hence the using directive. The level must not be negative,
// since the cast would turn -1 into 4294967295.
void TrialFieldEntry::Enter(int level, std::function<void(bool)> callback) {
    using namespace PlaneTcp;
    auto request = Enveloped<ReqEnterTrialFieldLevel>();
    request.set_curlevel(static_cast<uint32_t>(level));
    OperationFrame::Send<RespEnterTrialFieldLevel>(
        request,
        [callback](auto*, const RespEnterTrialFieldLevel& reply, auto&) {
            // The seed has to be in place before the callback, which may begin the battle.
            if (reply.battleseed() != 0) BattleRecorder::GiveSeed(reply.battleseed());
            Answer(callback, true);
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false); });
}
