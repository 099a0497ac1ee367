// The kill-count pass: the season's count as the server holds it, and the claims of its levels on the free and the
// paid track. The settlements count the kills; the login record and the running events tell the season and the count.
// A level is claimed when the season's kills reach the sum of its own and all earlier levels' kills.

#include <algorithm>
#include <climits>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/PassSeason.h"
#include "backend/ledger/RewardDraws.h"
#include "data/table/DataSets.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Progress.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/SeasonPass.h"

namespace backend {
namespace {

/// The client takes this count in place of its own, which also counts modes whose reports carry no kills.
PlaneTcp::RespGetBattlePassKillCount GetBattlePassKillCount(Call& call, const PlaneTcp::ReqGetBattlePassKillCount&) {
    PlaneTcp::RespGetBattlePassKillCount reply;
    // The client reads a count past the signed range as a failure.
    const int64_t kills = PassKills(call.ledger, PassSeason::At(call.tables, call.nowMillis));
    reply.set_killcount(static_cast<uint32_t>(std::min<int64_t>(kills, INT32_MAX)));
    return reply;
}

const Registration kKillCount(PlaneTcp::GetBattlePassKillCount, &GetBattlePassKillCount);

constexpr int kLevels = 32;
enum Track { eFree = 0, ePaid = 1 };

/// Row of the pass table that holds a level of the season.
int RowOf(const PassSeason& season, int level) {
    return season.block * kLevels + level;
}

/// The levels that the season's kills reach, as a mask.
uint32_t ReachedLevels(const Call& call, const PassSeason& season) {
    const int64_t kills = PassKills(call.ledger, season);
    uint32_t reached = 0;
    int64_t needed = 0;
    for (int level = 0; level < kLevels; ++level) {
        const int row = RowOf(season, level);
        if (row >= call.tables.RowCount(tables::SeasonPass::kTable)) break;
        needed += std::max(call.tables.Read(tables::SeasonPass::Kills, row), 0);
        if (kills < needed) break;
        reached |= 1u << level;
    }
    return reached;
}

/// The links of one track of a level.
std::vector<DataLinkList> TrackLinks(const Call& call, const PassSeason& season, int level, Track track) {
    std::vector<DataLinkList> links;
    for (const DataLinkList& link : call.tables.Links(tables::SeasonPass::kTable, RowOf(season, level))) {
        if (link.values.size() >= 2 && link.Value(1) == track) links.push_back(link);
    }
    return links;
}

/// Pays the levels of `due` on one track into `paid`.
void PayLevels(Call& call, const PassSeason& season, uint32_t due, Track track, PaymentItems& paid) {
    const int stage = static_cast<int>(Accounts::LoadRecord(call.db, call.account.uuid).stage().chapter());
    for (int level = 0; level < kLevels; ++level) {
        if (!(due >> level & 1u)) continue;
        const uint64_t seed =
            call.Seed(static_cast<uint64_t>(call.nowMillis) ^ std::hash<std::string>{}(call.ledger.Uuid()) ^
                      (static_cast<uint64_t>(level * 2 + track) << 40));
        GrantLinks(call.ledger, call.tables, TrackLinks(call, season, level, track), seed, stage, paid);
    }
}

void CopyPaid(const PaymentItems& paid, RewardItems& reward) {
    reward.set_gold(paid.gold());
    reward.set_diamond(paid.diamond());
    *reward.mutable_goods() = paid.goods();
    *reward.mutable_equipments() = paid.equipments();
}

/// The levels of one track that are reached, not yet claimed and hold a reward there.
uint32_t DueOnTrack(const Call& call, const PassSeason& season, uint32_t claimed, Track track) {
    const uint32_t reached = ReachedLevels(call, season);
    uint32_t due = 0;
    for (int level = 0; level < kLevels; ++level) {
        const uint32_t bit = 1u << level;
        if ((reached & bit) && !(claimed & bit) && !TrackLinks(call, season, level, track).empty()) due |= bit;
    }
    return due;
}

/// Claims one level of one track; refuses a level out of range, unreached, without a reward there or claimed.
uint32_t ClaimLevel(Call& call, uint32_t index, Track track, RewardItems& reward) {
    if (index >= kLevels) throw Refusal(ServerError::eBadRequest, "no such level");
    const PassSeason season = PassSeason::At(call.tables, call.nowMillis);
    PassClaims claims = PassClaimsOf(call.ledger, season);
    if (track == ePaid && !claims.hasToken) throw Refusal(ServerError::eNotUnlocked, "the pass is not bought");
    uint32_t& bits = track == eFree ? claims.freeBits : claims.paidBits;
    const uint32_t bit = 1u << index;
    if (bits & bit) throw Refusal(ServerError::eAlreadyClaimed, "the level was claimed");
    if (!(ReachedLevels(call, season) & bit)) throw Refusal(ServerError::eNotUnlocked, "the level is not reached");
    if (TrackLinks(call, season, static_cast<int>(index), track).empty())
        throw Refusal(ServerError::eNoSuchThing, "the level has no reward on this track");
    PaymentItems paid;
    PayLevels(call, season, bit, track, paid);
    bits |= bit;
    SetPassClaims(call.ledger, season, claims);
    CopyPaid(paid, reward);
    return bits;
}

PlaneTcp::RespGetBattlePassFreeReward GetFreeReward(Call& call, const PlaneTcp::ReqGetBattlePassFreeReward& request) {
    PlaneTcp::RespGetBattlePassFreeReward reply;
    reply.set_normalpassbit(ClaimLevel(call, request.index(), eFree, *reply.mutable_reward()));
    return reply;
}

PlaneTcp::RespGetBattlePassTokenReward GetTokenReward(Call& call,
                                                      const PlaneTcp::ReqGetBattlePassTokenReward& request) {
    PlaneTcp::RespGetBattlePassTokenReward reply;
    reply.set_tokenpassbit(ClaimLevel(call, request.index(), ePaid, *reply.mutable_reward()));
    return reply;
}

/// Every reached level's due rewards, the paid track only with the pass; refused when nothing is due.
PlaneTcp::RespGetAllBattlePassReward GetAllReward(Call& call, const PlaneTcp::ReqGetAllBattlePassReward&) {
    const PassSeason season = PassSeason::At(call.tables, call.nowMillis);
    PassClaims claims = PassClaimsOf(call.ledger, season);
    const uint32_t freeDue = DueOnTrack(call, season, claims.freeBits, eFree);
    const uint32_t paidDue = claims.hasToken ? DueOnTrack(call, season, claims.paidBits, ePaid) : 0;
    if (freeDue == 0 && paidDue == 0) throw Refusal(ServerError::eAlreadyClaimed, "nothing is due");
    PaymentItems paid;
    PayLevels(call, season, paidDue, ePaid, paid);
    PayLevels(call, season, freeDue, eFree, paid);
    claims.freeBits |= freeDue;
    claims.paidBits |= paidDue;
    SetPassClaims(call.ledger, season, claims);
    PlaneTcp::RespGetAllBattlePassReward reply;
    CopyPaid(paid, *reply.mutable_reward());
    reply.set_normalpassbit(claims.freeBits);
    reply.set_tokenpassbit(claims.paidBits);
    return reply;
}

const Registration kFreeReward(PlaneTcp::GetBattlePassFreeReward, &GetFreeReward);
const Registration kTokenReward(PlaneTcp::GetBattlePassTokenReward, &GetTokenReward);
const Registration kAllReward(PlaneTcp::GetAllBattlePassReward, &GetAllReward);

}  // namespace
}  // namespace backend
