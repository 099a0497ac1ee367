// The tutorial flags: the client decides them, and the server keeps them as sent, for login.

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/session/Tutorial.pb.h"

namespace backend {
namespace {

PlaneTcp::RespUpdateTeachVars UpdateTeachVars(Call& call, const PlaneTcp::ReqUpdateTeachVars& request) {
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    *record.mutable_teachtags() = request.teachvars();
    Accounts::SaveRecord(call.db, call.account.uuid, record);
    return {};
}

const Registration kUpdateTeachVars(PlaneTcp::UpdateTeachVars, &UpdateTeachVars);

}  // namespace
}  // namespace backend
