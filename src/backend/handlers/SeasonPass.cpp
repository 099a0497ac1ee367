// The kill-count pass: the season's count as the server holds it. The settlements count the kills; the login record
// and the running events tell the season and the count.

#include <algorithm>
#include <climits>

#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/PassSeason.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Progress.pb.h"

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

}  // namespace
}  // namespace backend
