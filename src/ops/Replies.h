#pragma once

#include "ops/OperationFrame.h"
#include "ops/OperationTypes.h"
#include "protocol/tcp/Envelopes.pb.h"

class DelegateTaskItem;
class HomelandAttackInformation;

// For the operations' sources: how a request is begun, how a callback is answered, and the ways in which a reply
// changes the player's model.

namespace PlaneTcp {

/// A request of that class with a fresh envelope.
template <class Request>
Request Enveloped() {
    Request request;
    *request.mutable_reqbase() = OperationFrame::ReqBase();
    return request;
}

/// Calls the callback unless it is empty.
template <class Callback, class... Args>
void Answer(const Callback& callback, Args&&... args) {
    if (callback) callback(std::forward<Args>(args)...);
}

/// An owned copy of a reply's record.
template <class Record>
std::shared_ptr<Record> Own(const Record& record) {
    return std::make_shared<Record>(record);
}
template <class Record>
std::shared_ptr<Repeated<Record>> OwnAll(const Repeated<Record>& records) {
    return std::make_shared<Repeated<Record>>(records);
}
template <class Record>
SharedList<Record> OwnEach(const Repeated<Record>& records) {
    SharedList<Record> list;
    for (const Record& record : records) list.push_back(Own(record));
    return list;
}

/// The count of the first gold among the items, if any.
std::optional<int> FirstGold(const ItemList& items);

/// Replaces the stored errands with the server's whole list.
void StoreDelegateTasks(const Repeated<DelegateTaskItem>& tasks);

// The homeland's state that only replies set.
void SetRaidsToday(int raids);
/// The raid records of the idle-production board, replaced whole.
void KeepRaidRecords(const Repeated<HomelandAttackInformation>& records);
/// Seconds; 0 while the homeland's pass is not bought.
void SetHomelandPassEnd(int64_t seconds);
/// The production run that the server has fixed, in seconds; an end of 0 means none runs.
void KeepProduction(int64_t start, int64_t end, const RewardItems& total);
void EndProduction();

/// The proving ground's gold, spent on upgrades or won in runs, for analytics: counted, reported and saved at once.
enum class TrialFieldCoins { eUsed, eGot };
void CountTrialFieldCoins(TrialFieldCoins counter, int gold);

}  // namespace PlaneTcp
