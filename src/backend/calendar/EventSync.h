#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace PlaneTcp {
class Syncdata;
class RespGetTimedRefreshDatas;
}  // namespace PlaneTcp

namespace backend {

struct Call;

/// Every timed data set that the client polls, by the names it spells them with.
const std::vector<std::string_view>& TimedDataSets();
/// Each set's version for the call's player now: it changes when one of the set's runs starts or ends, when the
/// calendar's rows are edited, and when an event part's own version does.
std::map<std::string, int64_t, std::less<>> DataSetVersions(Call& call);
/// The same as the JSON object that login and the timed refresh send.
std::string DataSetVersionList(Call& call);
/// Only those sets, as the timed refresh answers.
std::string DataSetVersionList(Call& call, const std::vector<std::string>& only);
/// The sets of the client's list that it holds at another version than ours, as the poll sends all that it holds and
/// a single ask names one set. An empty list, or one that is no JSON object, holds none, and so asks for all.
std::vector<std::string> ChangedDataSets(Call& call, std::string_view clientList);

/// Puts what runs now into login's Syncdata: every kind's records, with the player's parts.
void PutLoginEvents(Call& call, PlaneTcp::Syncdata& syncdata);
/// Puts what the changed sets carry into the timed refresh's reply.
void PutRefreshEvents(Call& call, const std::vector<std::string>& changedSets,
                      PlaneTcp::RespGetTimedRefreshDatas& reply);

}  // namespace backend
