// What a player who comes back after a long absence may claim: one free plane among four, once, while the absence
// that the last login ended was long enough.

#include <string_view>

#include "backend/core/Handlers.h"
#include "backend/handlers/ComeBack.h"
#include "backend/ledger/Ledger.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"

namespace backend {
namespace {

constexpr std::string_view kAbsence = "comeBack.absenceMillis";
constexpr std::string_view kFighterClaimed = "comeBack.fighterClaimed";
constexpr int64_t kLeastAbsenceMillis = 7LL * 24 * 3600 * 1000;
/// The rows of the planes that may be chosen.
constexpr uint32_t kFirstPlane = 2;
constexpr uint32_t kLastPlane = 5;

PlaneTcp::RespGetComeBackFighterReward GetComeBackFighterReward(Call& call,
                                                                const PlaneTcp::ReqGetComeBackFighterReward& request) {
    Ledger& ledger = call.ledger;
    const uint32_t plane = request.planeindex();
    if (plane < kFirstPlane || plane > kLastPlane) throw Refusal(ServerError::eBadRequest, "no such come-back plane");
    if (ledger.Counter(kFighterClaimed) != 0) throw Refusal(ServerError::eAlreadyClaimed, "the plane was claimed");
    if (ledger.Counter(kAbsence) < kLeastAbsenceMillis)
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
    if (lastLoginMillis > 0) ledger.SetCounter(kAbsence, nowMillis - lastLoginMillis);
}

}  // namespace backend
