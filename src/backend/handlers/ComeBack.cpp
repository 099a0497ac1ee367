// The player's returns after a long absence, and what the free plane of a return asks of one: one plane among four,
// once, for a player who has come back after a week or more.

#include <string_view>

#include "backend/core/Handlers.h"
#include "backend/handlers/ComeBack.h"
#include "backend/ledger/Ledger.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"

namespace backend {
namespace {

/// The return's time and length: the counters keep their names from the welcome-back gift, which read them first.
constexpr std::string_view kReturnedAt = "comeBack.returnedAt";
constexpr std::string_view kDaysAway = "comeBack.daysAway";
constexpr int64_t kDayMillis = int64_t{24} * 60 * 60 * 1000;
constexpr std::string_view kFighterClaimed = "comeBack.fighterClaimed";
/// The rows of the planes that may be chosen.
constexpr uint32_t kFirstPlane = 2;
constexpr uint32_t kLastPlane = 5;

PlaneTcp::RespGetComeBackFighterReward GetComeBackFighterReward(Call& call,
                                                                const PlaneTcp::ReqGetComeBackFighterReward& request) {
    Ledger& ledger = call.ledger;
    const uint32_t plane = request.planeindex();
    if (plane < kFirstPlane || plane > kLastPlane) throw Refusal(ServerError::eBadRequest, "no such come-back plane");
    if (ledger.Counter(kFighterClaimed) != 0) throw Refusal(ServerError::eAlreadyClaimed, "the plane was claimed");
    if (comeback::ReturnedAfter(ledger, comeback::kLeastDays) == 0)
        throw Refusal(ServerError::eNotUnlocked, "the player has not come back after a long absence");
    if (ledger.Balance(Holding::ePlane, plane) != 0) throw Refusal(ServerError::eAlreadyClaimed, "the plane is owned");
    ledger.SetLevel(Holding::ePlane, plane, 1);
    ledger.SetCounter(kFighterClaimed, call.nowMillis);
    PlaneTcp::RespGetComeBackFighterReward reply;
    reply.mutable_increase()->set_getplaneindex(std::to_string(plane));
    return reply;
}

const Registration kGetComeBackFighterReward(PlaneTcp::GetComeBackFighterReward, &GetComeBackFighterReward,
                                             {.once = true});

}  // namespace

void comeback::NoteLogin(Ledger& ledger, int64_t lastLoginMillis, int64_t nowMillis) {
    if (lastLoginMillis <= 0 || nowMillis - lastLoginMillis < kLeastDays * kDayMillis) return;
    ledger.SetCounter(kReturnedAt, nowMillis);
    ledger.SetCounter(kDaysAway, (nowMillis - lastLoginMillis) / kDayMillis);
}

int64_t comeback::ReturnedAfter(const Ledger& ledger, int64_t days) {
    return DaysAway(ledger) >= days ? ledger.Counter(kReturnedAt) : 0;
}

int64_t comeback::DaysAway(const Ledger& ledger) {
    return ledger.Counter(kDaysAway);
}

}  // namespace backend
