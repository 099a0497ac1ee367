// The client's periodic poll of the timed data sets. None of ours ever changes, so a client that holds our versions
// hears that nothing did, and one that does not is given the list, and the empty sets.

#include "backend/core/Handlers.h"
#include "backend/ledger/DataSetVersions.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Sync.pb.h"

namespace backend {
namespace {

constexpr uint32_t kPollSeconds = 300;
constexpr size_t kMaxListBytes = size_t{64} * 1024;

PlaneTcp::RespGetTimedRefreshDatas GetTimedRefreshDatas(Call&, const PlaneTcp::ReqGetTimedRefreshDatas& request) {
    if (request.versionliststr().size() > kMaxListBytes) throw Refusal(ServerError::eBadRequest, "a list too long");
    PlaneTcp::RespGetTimedRefreshDatas reply;
    reply.set_success(1);
    reply.set_timedfreshintevalsecond(kPollSeconds);
    const int changed = ChangedDataSets(request.versionliststr());
    reply.set_changeddatacount(static_cast<uint32_t>(changed));
    if (changed > 0) {
        reply.set_versionliststr(DataSetVersionList());
        reply.set_remoteconfigdatastr("{}");
    }
    return reply;
}

const Registration kGetTimedRefreshDatas(PlaneTcp::GetTimedRefreshDatas, &GetTimedRefreshDatas);

}  // namespace
}  // namespace backend
