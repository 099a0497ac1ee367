/*
 * Runs raids on other players' bases, from the search for a target to the loot. A raid or a
 * revenge takes two requests: the first may deliver a battle seed, which goes to BattleRecorder,
 * and the second sends the result with the record that BattleRecorder::Close returns. The invade
 * timestamp answered by the first is what the caller passes back as beginTime in the second. The
 * remaining operations read the opponents, the logs and the raid records, and claim or delete a
 * record. Most handlers update shared state before answering, but the daily raid count is set
 * afterwards.
 */
#include "ops/homeland/HomelandRaidOps.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "data/items/ItemData.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/modes/homeland/HomelandPass.h"
#include "game/modes/homeland/HomelandStanding.h"
#include "game/record/BattleRecorder.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/RewardGrants.h"
#include "net/convert/RewardSets.h"
#include "ops/ClaimsOnTheirWay.h"
#include "ops/Replies.h"
#include "protocol/tcp/homeland/Raids.pb.h"
#include "tables/Item.h"

namespace PlaneTcp {

namespace {

// Both the number of slots built for an opponent and the number of ids and ends the reply must
// have before they are read.
constexpr size_t kBoosterSlots = 4;
constexpr uint32_t kBoosterIdBase = 110000;

/// Each request about another player names the player too.
template <class Request>
Request About(const std::string& target) {
    // The player's own id is read back from the request's base, so the envelope has to be made
    // first. Only request types with tplayer, mplayer and reqbase fit.
    auto request = Enveloped<Request>();
    request.set_tplayer(target);
    request.set_mplayer(request.reqbase().uuid());
    return request;
}

/// Four slots, filled only when the server names four boosters and four ends. A slot of item 0 still gets the record
/// of row 0, as the scouting window expects.
SharedList<HL_BoosterData> OpponentBoosters(const RespHomelandQueryPlayer& reply) {
    SharedList<HL_BoosterData> boosters;
    // Both sizes are tested because the loop reads both arrays by slot, and a shorter one would be
    // read past its end. Three ids with four ends count as incomplete, and then no slot is filled.
    const bool complete = reply.skillitemarray_size() == static_cast<int>(kBoosterSlots) &&
                          reply.skillendtimestamparray_size() == static_cast<int>(kBoosterSlots);
    for (size_t slot = 0; slot < kBoosterSlots; ++slot) {
        HL_BoosterData& booster = *boosters.emplace_back(std::make_shared<HL_BoosterData>());
        booster.platIndex_ = static_cast<int>(slot);
        // An incomplete reply still yields four boosters, each with only its slot number set, so a
        // reader can index the list without checking its length but must allow for a null mData.
        if (!complete) continue;
        // Id 110003 gives row 3, and id 0 gives row 0.
        const int row = static_cast<int>(reply.skillitemarray(slot) % kBoosterIdBase);
        // The stored end is a thousand times the number in the reply: 5 becomes 5000.
        booster.mEndTime_ = reply.skillendtimestamparray(slot) * 1000;
        booster.mData = BaseItemData::CreateBaseItem<ItemData>(tables::Item::kNumber, row);
        const auto& kinds = Manager<HomelandBoosters>().GetHLBoosterType();
        // Takes the first booster kind whose dictionary has the row. When none has it, changeValut
        // keeps its initial value. The lookup with at cannot throw, since the search has just
        // found the key in that dictionary.
        const auto kind =
            std::ranges::find_if(kinds, [&](const auto& it) { return it->mChangeValutDic.contains(row); });
        if (kind != kinds.end()) booster.changeValut = (*kind)->mChangeValutDic.at(row);
    }
    return boosters;
}

}  // namespace

void HomelandRaidOps::HomelandQueryList(
    std::function<void(bool, int, const std::vector<std::string>&, const std::vector<int>&,
                       const SharedList<RewardItems>&, const SharedList<HomelandPlayer>&)>
        callback) {
    auto request = Enveloped<ReqHomelandQueryList>();
    request.set_mplayer(request.reqbase().uuid());
    request.set_dataversion(0);
    OperationFrame::Send<RespHomelandQueryList>(
        request,
        [callback](auto*, const RespHomelandQueryList& reply, auto&) {
            const auto& players = reply.playerarray();
            const auto& scores = reply.scorearray();
            Answer(callback, true, reply.mrankscore(), std::vector<std::string>(players.begin(), players.end()),
                   std::vector<int>(scores.begin(), scores.end()), OwnEach(reply.rewardarray()),
                   OwnEach(reply.playerconfigarray()));
        },
        [callback](auto*, auto&, auto&) {
            // A failed search answers a score of -1 and four empty lists, in the same order as on
            // success.
            Answer(callback, false, -1, std::vector<std::string>{}, std::vector<int>{}, SharedList<RewardItems>{},
                   SharedList<HomelandPlayer>{});
        });
}

void HomelandRaidOps::HomelandQueryPlayer(
    const std::string& tUUID, std::function<void(bool, Layout, const SharedList<HL_BoosterData>&)> callback) {
    OperationFrame::Send<RespHomelandQueryPlayer>(
        About<ReqHomelandQueryPlayer>(tUUID),
        [callback](auto*, const RespHomelandQueryPlayer& reply, auto&) {
            // The opponent's boosters go only to the callback; the player's own booster state in
            // HomelandBoosters is read for the kinds and not changed.
            const auto boosters = OpponentBoosters(reply);
            Answer(callback, true, OwnAll(reply.platformarray()), boosters);
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr, SharedList<HL_BoosterData>{}); });
}

void HomelandRaidOps::HomelandInvade(const std::string& otherPlayerUUID,
                                     std::function<void(bool, bool, const std::string&, int64_t)> callback) {
    OperationFrame::Send<RespHomelandInvade>(
        About<ReqHomelandInvade>(otherPlayerUUID),
        [callback](auto*, const RespHomelandInvade& reply, auto&) {
            // The seed is handed over before the answer, so a callback that starts the battle
            // finds it in place. A seed of 0 counts as none and is not passed on.
            if (reply.battleseed() != 0) BattleRecorder::GiveSeed(reply.battleseed());
            // The first flag says that the request succeeded, the second is the reply's isinvaded.
            // A caller has to look at both before it starts a battle.
            Answer(callback, true, reply.isinvaded(), reply.uuid(), reply.invadetimestamp());
            analytics::TrackEvent("play_attack");
            // Set after the callback, which therefore still sees the earlier count of raids.
            SetRaidsToday(reply.dailyattack());
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, false, std::string{}, int64_t{0}); });
}

void HomelandRaidOps::VerifyInvadeResult(const std::string& otherPlayerUUID, bool isDefeated, int beatedPlatformCount,
                                         int64_t beginTime, int beatedCannonCount,
                                         const std::vector<bool>& defeatedList,
                                         std::function<void(bool, const RaidReport&)> callback) {
    auto request = About<ReqVerifyInvadeResult>(otherPlayerUUID);
    request.set_isdefeated(isDefeated);
    request.set_beated(beatedPlatformCount);
    request.set_invadetimestamp(beginTime);
    request.set_beatedcannon(beatedCannonCount);
    for (const bool defeated : defeatedList) request.add_defeatarray(defeated);
    // Closing the recorder is part of building the request, so it happens before anything is sent
    // and whatever the server replies. A failed request does not reopen it.
    request.set_battlerecord(BattleRecorder::Close());
    OperationFrame::Send<RespVerifyInvadeResult>(
        request,
        [callback](auto*, const RespVerifyInvadeResult& reply, auto&) {
            auto& standing = Manager<HomelandStanding>();
            // The best score only ever rises: with 7900 stored, a reply of 8100 replaces it and
            // checks the rank rewards, while 7900 or 7800 does neither. The pass score below is
            // overwritten in every case.
            if (reply.highestscore() > standing.mHL_HightRankScore_) {
                standing.mHL_HightRankScore_ = reply.highestscore();
                standing.CheckHLRankRewards();
            }
            Manager<HomelandPass>().mHL_BattleScore_ = reply.battlepassmainscore();
            // The report is filled by position, so the order of the values must match the order of
            // the members of RaidReport. Several neighbours are numbers, and a swap could compile
            // unnoticed.
            Answer(callback, true,
                   RaidReport{Own(reply.increase()), reply.mrankscore(), reply.trankscore(), Own(reply.change()),
                              reply.staminaleft(), reply.staminatimestamp(), reply.deltascore(), reply.isdummy(),
                              reply.playerdelta(), reply.isfirstscorehighto8000()});
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, RaidReport{}); });
}

void HomelandRaidOps::HomelandRevenge(const std::string& otherPlayerUUID, int64_t attackedTime,
                                      std::function<void(bool, bool, Layout, int64_t)> callback) {
    auto request = About<ReqHomelandRevenge>(otherPlayerUUID);
    request.set_timestamp(attackedTime);
    OperationFrame::Send<RespHomelandRevenge>(
        request,
        [callback](auto*, const RespHomelandRevenge& reply, auto&) {
            // A revenge needs isvalid as well as a seed other than 0. An invalid one still answers
            // true as its first flag, with isvalid as the second, and its event is sent all the
            // same.
            if (reply.isvalid() && reply.battleseed() != 0) BattleRecorder::GiveSeed(reply.battleseed());
            Answer(callback, true, reply.isvalid(), OwnAll(reply.platformarray()), reply.invadetimestamp());
            analytics::TrackEvent("play_counter");
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, false, nullptr, int64_t{0}); });
}

void HomelandRaidOps::VerifyRevengeResult(const std::string& otherPlayerUUID, bool isDefeated, int64_t beginTime,
                                          std::function<void(bool, Set, int, int, Set)> callback) {
    auto request = About<ReqVerifyRevengeResult>(otherPlayerUUID);
    request.set_invadetimestamp(beginTime);
    request.set_isdefeated(isDefeated);
    // As with a raid, the record is closed while the request is built.
    request.set_battlerecord(BattleRecorder::Close());
    OperationFrame::Send<RespVerifyRevengeResult>(
        request,
        [callback](auto*, const RespVerifyRevengeResult& reply, auto&) {
            // Both scores come from the reply, the player's before the opponent's, and are only
            // handed on; unlike after a raid, the stored best score is not touched. On failure
            // both are -1.
            Answer(callback, true, Own(reply.increase()), reply.mrankscore(), reply.trankscore(), Own(reply.change()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, nullptr, -1, -1, nullptr); });
}

void HomelandRaidOps::QueryHomelandInformation(std::function<void(bool, const Log&, const Log&)> callback) {
    auto request = Enveloped<ReqQueryHomelandInformation>();
    OperationFrame::Send<RespQueryHomelandInformation>(
        request,
        [callback](auto*, const RespQueryHomelandInformation& reply, auto&) {
            // Attacks come first and defences second. Both lists have the same type, so only the
            // order tells them apart.
            Answer(callback, true, OwnEach(reply.attackinformation()), OwnEach(reply.defenseinformation()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, Log{}, Log{}); });
}

void HomelandRaidOps::GetHomelandInvadeReward(const std::string& uuid, int64_t time,
                                              std::function<void(bool)> callback) {
    // The key joins player and time, so two raids with the same player can be claimed side by
    // side, while the same claim made twice yields the same key.
    if (!ClaimsOnTheirWay::Begin(fmt::format("raid loot {} {}", uuid, time), callback)) return;
    auto request = Enveloped<ReqGetHomelandInvadeReward>();
    request.set_uuid(uuid);
    request.set_timestamp(time);
    OperationFrame::Send<RespGetHomelandInvadeReward>(
        request,
        [callback](auto*, const RespGetHomelandInvadeReward& reply, auto&) {
            SetHomelandPassEnd(reply.battlepassendtime());
            // The records from the reply are stored before the loot is granted and before the
            // answer, so a list redrawn in the callback already shows the state after the claim.
            KeepRaidRecords(reply.invadeinformation());
            Running<RewardGrants>().AddRewardItems(&reply.increase(), true, true);
            Answer(callback, true);
            if (const auto gold = FirstGold(RewardSets::ConvertFrom(reply.increase()))) {
                analytics::GoodsSpent(ItemType::eGold, "convert_coins", *gold);
            }
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false); });
}

void HomelandRaidOps::GetHomelandInvadeInformation(std::function<void(bool)> callback) {
    auto request = Enveloped<ReqHomelandInvadeInformation>();
    OperationFrame::Send<RespHomelandInvadeInformation>(
        request,
        [callback](auto*, const RespHomelandInvadeInformation& reply, auto&) {
            KeepRaidRecords(reply.invadeinformation());
            Answer(callback, true);
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false); });
}

void HomelandRaidOps::DeleteHomelandInvadeInformation(const std::string& uuid, int64_t time,
                                                      std::function<void(bool)> callback) {
    auto request = Enveloped<ReqRemoveInvadeInformation>();
    request.set_uuid(uuid);
    request.set_timestamp(time);
    OperationFrame::Send<RespRemoveInvadeInformation>(
        request,
        [callback](auto*, const RespRemoveInvadeInformation& reply, auto&) {
            // Deleting updates the pass end and the records just as claiming does, but grants
            // nothing.
            SetHomelandPassEnd(reply.battlepassendtime());
            KeepRaidRecords(reply.invadeinformation());
            Answer(callback, true);
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false); });
}

}  // namespace PlaneTcp
