// The player's base under attack: the simulated raider's raids, settled whenever the player is seen, and the logs
// that they leave, which login's homeland record and the look at the raids on the base (177) both carry.

#include "backend/calendar/EventKinds.h"
#include "backend/calendar/EventParts.h"
#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/HomeSeason.h"
#include "backend/world/HomeBases.h"
#include "backend/world/Raider.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/homeland/Raids.pb.h"
#include "protocol/tcp/session/Sync.pb.h"

namespace backend {
namespace {

void SettleRaids(Call& call) {
    Raider::CatchUp(call.db, call.Events(), call.ledger, call.account.registeredMillis);
}

/// Login settles the raids of the time away, and sends the base that they struck with the season beside it, which
/// the play page needs to let the player in at all.
void PutBaseAtLogin(Call& call, PlaneTcp::Syncdata& syncdata) {
    SettleRaids(call);
    HomelandPlayer& sent = *syncdata.mutable_homelandplayerconfig();
    if (const std::optional<HomelandPlayer> base = HomeBases::Load(call.db, call.account.uuid)) sent = *base;
    home_season::PutSeason(call, sent);
}

const EventPartRegistration kRaidPart({.kind = events::kRaid, .login = &PutBaseAtLogin});

PlaneTcp::RespQueryHomelandInformation QueryHomelandInformation(Call& call,
                                                                const PlaneTcp::ReqQueryHomelandInformation&) {
    SettleRaids(call);
    PlaneTcp::RespQueryHomelandInformation reply;
    const std::optional<HomelandPlayer> base = HomeBases::Load(call.db, call.account.uuid);
    if (!base) return reply;
    const int64_t nowSeconds = call.nowMillis / 1000;
    for (const HomelandAttackInformation& raid : base->attackinformation())
        if (!raid.isrevenged() && raid.endtimestamp() > nowSeconds) *reply.add_attackinformation() = raid;
    *reply.mutable_defenseinformation() = base->defenseformation();
    return reply;
}

const Registration kQueryHomelandInformation(PlaneTcp::QueryHomelandInformation, &QueryHomelandInformation);

}  // namespace
}  // namespace backend
