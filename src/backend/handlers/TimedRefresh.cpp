// The client's periodic poll of the timed data sets, and its ask for a single one. A client that holds our versions
// hears that nothing changed; one that does not is given the versions of the sets that changed, and what they carry
// now: the calendar's running records of their kinds.

#include "backend/calendar/EventSync.h"
#include "backend/core/Handlers.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Sync.pb.h"

namespace backend {
namespace {

constexpr uint32_t kPollSeconds = 300;
constexpr size_t kMaxListBytes = size_t{64} * 1024;

PlaneTcp::RespGetTimedRefreshDatas GetTimedRefreshDatas(Call& call, const PlaneTcp::ReqGetTimedRefreshDatas& request) {
    if (request.versionliststr().size() > kMaxListBytes) throw Refusal(ServerError::eBadRequest, "a list too long");
    PlaneTcp::RespGetTimedRefreshDatas reply;
    reply.set_success(1);
    reply.set_timedfreshintevalsecond(kPollSeconds);
    const std::vector<std::string> changed = ChangedDataSets(call, request.versionliststr());
    reply.set_changeddatacount(static_cast<uint32_t>(changed.size()));
    if (!changed.empty()) {
        reply.set_versionliststr(DataSetVersionList(call, changed));
        reply.set_remoteconfigdatastr("{}");
        PutRefreshEvents(call, changed, reply);
    }
    return reply;
}

const Registration kGetTimedRefreshDatas(PlaneTcp::GetTimedRefreshDatas, &GetTimedRefreshDatas);

}  // namespace
}  // namespace backend
