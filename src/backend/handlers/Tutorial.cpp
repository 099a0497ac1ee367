// What the player has been taught and shown: the client decides it, and the server keeps it as sent, for login,
// but for a lesson that the server ended itself.

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/PersonComposer.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/session/Tutorial.pb.h"

namespace backend {
namespace {

PlaneTcp::RespUpdateTeachVars UpdateTeachVars(Call& call, const PlaneTcp::ReqUpdateTeachVars& request) {
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    *record.mutable_teachtags() = request.teachvars();
    // The chest lesson ends when its chest is booked. A game that lost that answer sends the lesson as still to come
    // with every later upload: kept as sent, the next login would offer the lesson's chest again, only to be refused.
    if (call.ledger.Counter(counters::kLessonChestBooked) != 0) {
        record.mutable_teachtags()->set_isopentreasureboxtag(true);
    }
    Accounts::SaveRecord(call.db, call.account.uuid, record);
    return {};
}

const Registration kUpdateTeachVars(PlaneTcp::UpdateTeachVars, &UpdateTeachVars);

/// The stage skills that no longer wear the "new" mark: the whole set, each time.
PlaneTcp::RespNewMarkedSkill NewMarkedSkill(Call& call, const PlaneTcp::ReqNewMarkedSkill& request) {
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    UD ud = ReadUd(record);
    *ud.mutable_newmarkedskillindexs() = request.newmarkedskillindexs();
    WriteUd(record, ud);
    Accounts::SaveRecord(call.db, call.account.uuid, record);
    return {};
}

const Registration kNewMarkedSkill(PlaneTcp::NewMarkedSkill, &NewMarkedSkill);

}  // namespace
}  // namespace backend
