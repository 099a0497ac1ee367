// The midway start that a player may buy for the furthest stage: the record keeps the one bought, which the midway
// entry (209) requires.

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "protocol/tcp/session/Person.pb.h"

namespace backend {
namespace {

PlaneTcp::RespGetChapterHalfProgress GetChapterHalfProgress(Call& call, const PlaneTcp::ReqGetChapterHalfProgress&) {
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    PlaneTcp::RespGetChapterHalfProgress reply;
    if (record.has_chapterhalfprogresscontinue() &&
        record.chapterhalfprogresscontinue().expiredat() > call.nowMillis / 1000) {
        *reply.mutable_chapterhalfprogresscontinue() = record.chapterhalfprogresscontinue();
    }
    return reply;
}

const Registration kGetChapterHalfProgress(PlaneTcp::GetChapterHalfProgress, &GetChapterHalfProgress);

}  // namespace
}  // namespace backend
