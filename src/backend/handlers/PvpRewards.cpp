// The duel ladder's rank rewards (262) and the duel pass (263): each reward once, as far as the player's own score
// and wins on the server's record reach, the pass's paid track only with the season's pass bought. Login hands the
// claims back.

#include "backend/handlers/PvpRewards.h"

#include <set>
#include <string>
#include <vector>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/PassSeason.h"
#include "backend/ledger/RewardDraws.h"
#include "data/table/DataSets.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Pvp.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/PvpPass.h"
#include "tables/PvpRank.h"

namespace backend {
namespace {

// Pays out duel rewards and remembers each claim as one bit in a ledger counter, where bit n
// stands for row or level n. Both claim handlers take the same path: Distinct checks the named
// rows, each row is tested against its bit and the player's record, Pay grants it and adds it to
// the reply, and the counter is written after the loop. The pass keeps separate counters for its
// free and paid tracks. PutPvpClaims reads the same counters for login, so a change of key or bit
// order must be made for both.
constexpr std::string_view kRankClaims = "pvp.rankClaims";
constexpr std::string_view kPassFree = "pvp.passFree";
constexpr std::string_view kPassToken = "pvp.passToken";
/// A pass has at most 32 levels, one bit each; the ranks are as many.
constexpr int kMostBits = 32;
constexpr int kFreeTrack = 0;
constexpr int kPaidTrack = 1;

// `index` must lie within 0 to 63, the width of the shifted value. With bits 5, binary 101,
// indexes 0 and 2 are set and 1 is not.
bool Has(int64_t bits, int index) {
    return (static_cast<uint64_t>(bits) >> index & 1u) != 0;
}

/// Each listed once, and within the table.
std::set<int> Distinct(const google::protobuf::RepeatedField<int32_t>& list, int rows) {
    // One bad entry refuses the whole request. The smaller of the two limits applies: 10 rows
    // allow 0 to 9, while 40 rows would still allow only 0 to 31, which keeps the later shifts in
    // range. The set also sorts, so rows are paid in ascending order whatever order the client
    // sent.
    std::set<int> distinct;
    for (const int32_t entry : list) {
        if (entry < 0 || entry >= std::min(rows, kMostBits)) throw Refusal(ServerError::eBadRequest, "no such row");
        if (!distinct.insert(entry).second) throw Refusal(ServerError::eBadRequest, "named twice");
    }
    return distinct;
}

// Called once per claimed row with the same `reward`, so amounts are added, not assigned: rows of
// 500 and 300 gold leave 800 in the reply. `paid` starts empty on each call, so that an earlier
// row is not counted again.
void Pay(Call& call, const std::vector<DataLinkList>& links, RewardItems& reward) {
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    PaymentItems paid;
    GrantLinks(call.ledger, call.tables, links,
               call.Seed(static_cast<uint64_t>(call.nowMillis) ^ std::hash<std::string>{}(call.account.uuid)),
               static_cast<int>(record.stage().chapter()), paid);
    reward.set_gold(reward.gold() + paid.gold());
    reward.set_diamond(reward.diamond() + paid.diamond());
    reward.mutable_goods()->MergeFrom(paid.goods());
}

// The lowest bit comes first, the reverse of the usual binary notation, so that character n is row
// n: bits 5 with count 4 give "1010".
std::string BitText(int64_t bits, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += Has(bits, i) ? '1' : '0';
    return text;
}

PlaneTcp::RespClaimPvpRankReward ClaimPvpRankReward(Call& call, const PlaneTcp::ReqClaimPvpRankReward& request) {
    const int ranks = call.tables.RowCount(tables::PvpRank::kTable);
    const std::set<int> rows = Distinct(request.rows(), ranks);
    if (rows.empty()) throw Refusal(ServerError::eBadRequest, "nothing named");
    const int64_t score = Accounts::LoadRecord(call.db, call.account.uuid).pvprankscore();
    int64_t claimed = call.ledger.Counter(kRankClaims);
    PlaneTcp::RespClaimPvpRankReward reply;
    for (const int row : rows) {
        if (Has(claimed, row)) throw Refusal(ServerError::eAlreadyClaimed, "rank claimed");
        // A score equal to the row's threshold is enough.
        if (score < call.tables.Read(tables::PvpRank::Score, row))
            throw Refusal(ServerError::eBadRequest, "not reached");
        Pay(call, call.tables.Links(tables::PvpRank::kTable, row), *reply.mutable_reward());
        // The 1 is 64 bits wide because the row can be 31, which would reach the sign bit of an
        // int. Claiming row 2 with rows 0 and 1 taken turns 3 into 7.
        claimed |= int64_t{1} << row;
    }
    call.ledger.SetCounter(kRankClaims, claimed);
    reply.set_claimedbits(BitText(claimed, ranks));
    return reply;
}

/// The links of one track of a level, with their counts first.
std::vector<DataLinkList> TrackOf(const DataSets& tables, int level, int track) {
    std::vector<DataLinkList> links;
    // Each link is taken by copy, since it is shortened and moved from. Its second value names the
    // track and is cut off once matched: {50, 1} is skipped for the free track and becomes {50}
    // for the paid one. A link with fewer than two values belongs to neither.
    for (DataLinkList link : tables.Links(tables::PvpPass::kTable, level)) {
        if (link.values.size() < 2 || link.values[1] != track) continue;
        link.values.resize(1);
        links.push_back(std::move(link));
    }
    return links;
}

PlaneTcp::RespClaimPvpPassReward ClaimPvpPassReward(Call& call, const PlaneTcp::ReqClaimPvpPassReward& request) {
    const int levels = call.tables.RowCount(tables::PvpPass::kTable);
    const std::set<int> free = Distinct(request.freelevels(), levels);
    const std::set<int> paid = Distinct(request.tokenlevels(), levels);
    if (free.empty() && paid.empty()) throw Refusal(ServerError::eBadRequest, "nothing named");
    // The pass is looked up only when paid levels are named, so a claim of free levels alone needs
    // none.
    if (!paid.empty() && !PassClaimsOf(call.ledger, PassSeason::At(call.tables, call.nowMillis)).hasToken)
        throw Refusal(ServerError::eBadRequest, "no pass");
    const int64_t wins = Accounts::LoadRecord(call.db, call.account.uuid).pvpwins();
    // A level is reached when the wins cover it and every level before it.
    std::vector<int64_t> totals(static_cast<size_t>(levels));
    // The table gives the wins for each level alone, so they are summed: wins of 2, 3 and 5 give
    // totals of 2, 5 and 10, and a player with 6 wins has reached levels 0 and 1. A negative entry
    // counts as 0, so the totals never fall.
    int64_t total = 0;
    for (int level = 0; level < levels; ++level)
        totals[level] = total += std::max(call.tables.Read(tables::PvpPass::Wins, level), 0);

    PlaneTcp::RespClaimPvpPassReward reply;
    int64_t freeBits = call.ledger.Counter(kPassFree);
    int64_t tokenBits = call.ledger.Counter(kPassToken);
    // `bits` is a reference to the local mask of the track being claimed, so one level can be
    // taken once on each track.
    const auto claim = [&](const std::set<int>& named, int track, int64_t& bits) {
        for (const int level : named) {
            if (Has(bits, level)) throw Refusal(ServerError::eAlreadyClaimed, "level claimed");
            if (wins < totals[level]) throw Refusal(ServerError::eBadRequest, "not reached");
            const std::vector<DataLinkList> links = TrackOf(call.tables, level, track);
            // Refused, so that no bit is set for a level that pays nothing on this track.
            if (links.empty()) throw Refusal(ServerError::eBadRequest, "no reward there");
            Pay(call, links, *reply.mutable_reward());
            bits |= int64_t{1} << level;
        }
    };
    claim(free, kFreeTrack, freeBits);
    claim(paid, kPaidTrack, tokenBits);
    call.ledger.SetCounter(kPassFree, freeBits);
    call.ledger.SetCounter(kPassToken, tokenBits);
    // The masks use bits 0 to 31, so the cast keeps every bit; with level 31 claimed the number
    // sent is negative, and must be read as bits.
    reply.set_freebits(static_cast<int32_t>(freeBits));
    reply.set_tokenbits(static_cast<int32_t>(tokenBits));
    return reply;
}

const Registration kClaimPvpRankReward(PlaneTcp::ClaimPvpRankReward, &ClaimPvpRankReward);
const Registration kClaimPvpPassReward(PlaneTcp::ClaimPvpPassReward, &ClaimPvpPassReward);

}  // namespace

void PutPvpClaims(const Ledger& ledger, const DataSets& tables, int64_t nowMillis, PlaneTcp::Person& person, UD& ud) {
    // The key and starting size are the pair that the duel rooms use when they read and change
    // this pool, so both must stay in step.
    person.set_pvpcoinpool(static_cast<uint32_t>(ledger.Counter(kCoinPool, kFirstCoinPool)));
    person.set_pvpdiamondpool(static_cast<uint32_t>(ledger.Counter(kDiamondPool, kFirstDiamondPool)));
    // Same text form as the reply to a rank claim.
    ud.set_pvprankrewardsgetbits(BitText(ledger.Counter(kRankClaims), tables.RowCount(tables::PvpRank::kTable)));
    ud.set_pvpnormalpassbit(static_cast<int32_t>(ledger.Counter(kPassFree)));
    ud.set_pvptokenpassbit(static_cast<int32_t>(ledger.Counter(kPassToken)));
    // Uses the same season test as a claim on the paid track, so login and claims agree on whether
    // it is open.
    ud.set_haspvppasstoken(PassClaimsOf(ledger, PassSeason::At(tables, nowMillis)).hasToken);
}

}  // namespace backend
