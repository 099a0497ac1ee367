// The midway start that a player may buy for the furthest stage. The built-in back end sells none, so it reports none.

#include "backend/core/Handlers.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"

namespace backend {
namespace {

PlaneTcp::RespGetChapterHalfProgress GetChapterHalfProgress(Call&, const PlaneTcp::ReqGetChapterHalfProgress&) {
    return {};
}

const Registration kGetChapterHalfProgress(PlaneTcp::GetChapterHalfProgress, &GetChapterHalfProgress);

}  // namespace
}  // namespace backend
