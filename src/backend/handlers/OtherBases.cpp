// Another player's home base, as the raid list, the revenge list, the defence log and the homeland ladder show it: the
// layout and boosters that the server keeps of that player. The computer's opponents have none here, since the
// client builds theirs, and their query is an empty success.

#include "backend/handlers/OtherBases.h"

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/world/ComputerOpponents.h"
#include "backend/world/HomeBases.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/homeland/Raids.pb.h"

namespace backend {
namespace {

constexpr int kBoosterSlots = 4;

PlaneTcp::RespHomelandQueryPlayer HomelandQueryPlayer(Call& call, const PlaneTcp::ReqHomelandQueryPlayer& request) {
    return BaseAsShown(call, request.tplayer());
}

const Registration kHomelandQueryPlayer(PlaneTcp::HomelandQueryPlayer, &HomelandQueryPlayer);

}  // namespace

PlaneTcp::RespHomelandQueryPlayer BaseAsShown(Call& call, const std::string& target) {
    PlaneTcp::RespHomelandQueryPlayer reply;
    if (ComputerOpponents::IsComputer(target)) return reply;
    if (!Accounts::ByUuid(call.db, target)) throw Refusal(ServerError::eNoSuchThing, "no such player");
    const std::optional<HomelandPlayer> base = HomeBases::Load(call.db, target);
    if (!base) return reply;
    *reply.mutable_platformarray() = base->platformarray();
    reply.set_rankscore(base->rankscore());
    // The client takes the boosters only as four slots with four end times.
    if (base->skillitemarray_size() == kBoosterSlots && base->skillendtimestamparray_size() == kBoosterSlots) {
        *reply.mutable_skillitemarray() = base->skillitemarray();
        *reply.mutable_skillendtimestamparray() = base->skillendtimestamparray();
    }
    return reply;
}

}  // namespace backend
