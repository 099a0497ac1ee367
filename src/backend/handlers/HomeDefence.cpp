// The player's base under attack: the simulated raider's raids, settled whenever the player is seen, and the logs
// that they leave, which login's homeland record (HomelandRecord) and the look at the raids on the base (177) both
// carry.

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/world/HomeBases.h"
#include "backend/world/Raider.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/homeland/Raids.pb.h"

namespace backend {
namespace {

void SettleRaids(Call& call) {
    Raider::CatchUp(call.db, call.Events(), call.ledger, call.account.registeredMillis, call.drawSecret);
}

PlaneTcp::RespQueryHomelandInformation QueryHomelandInformation(Call& call,
                                                                const PlaneTcp::ReqQueryHomelandInformation&) {
    SettleRaids(call);
    PlaneTcp::RespQueryHomelandInformation reply;
    const std::optional<HomelandPlayer> base = HomeBases::Load(call.db, call.account.uuid);
    if (!base) return reply;
    // The whole log, the raids avenged and those whose time to avenge has run out too: the game tells the three
    // apart, and a raid left out would read as avenged.
    *reply.mutable_attackinformation() = base->attackinformation();
    *reply.mutable_defenseinformation() = base->defenseformation();
    return reply;
}

const Registration kQueryHomelandInformation(PlaneTcp::QueryHomelandInformation, &QueryHomelandInformation);

}  // namespace
}  // namespace backend
