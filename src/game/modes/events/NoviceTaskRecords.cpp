/*
 * Carries the first week's task state between the TaskBook and its three outside forms: the
 * archive's JSON, the server's record and the record inside a synced person. Both directions work
 * on the same TaskBook fields, so nothing is held here. Reading goes through three small setters
 * that write only to entries the book already has, which means that the book must be filled from
 * the tables before anything is read. Days and chests are matched by their position in the lists,
 * while tasks and kinds of task are matched by their number.
 */
#include "game/modes/events/NoviceTaskRecords.h"

#include <nlohmann/json.hpp>

#include "data/tasks/NoviceTaskData.h"
#include "game/modes/ModeSections.h"
#include "game/sync/TaskBook.h"
#include "protocol/tcp/session/Person.pb.h"

namespace {

// One past the seven days, so no day of the week matches it.
constexpr int kDayAfterWeek = 8;

// A kind that the book does not know is dropped, so an old archive cannot bring back a task that
// has left the tables.
void SetCount(int kind, int count) {
    auto& counts = Running<TaskBook>().mCompleteCountByTaskType_;
    if (int* known = counts.TryGet(static_cast<NoviceSevenDayTaskType>(kind))) *known = count;
}

void SetTaskClaimed(size_t day, int task, bool isClaimed) {
    auto& days = Running<TaskBook>().mIsGetRewardByNoviceTaskIndex_;
    // The range check has to come first, for days[day] is evaluated only when it holds. A task
    // number that the day does not have is passed over in the same way.
    if (bool* known = day < days.size() ? days[day].TryGet(task) : nullptr) *known = isClaimed;
}

void SetChestClaimed(size_t chest, bool isClaimed) {
    std::vector<bool>& chests = Running<TaskBook>().mGetTaskIntegralReward_;
    if (chest < chests.size()) chests[chest] = isClaimed;
}

void ReadLists(const Json& root) {
    for (const Json& entry : ArrayIn(root, "allNoviceTaskComplete")) {
        // A missing field counts as 0, so an entry without completeCount sets its kind back to 0.
        SetCount(json::Int(entry, "taskType").value_or(0), json::Int(entry, "completeCount").value_or(0));
    }
    const Json& days = ArrayIn(root, "IsGetNoviceTaskReward");
    for (size_t day = 0; day < days.size(); ++day) {
        // A day that is not a list is skipped, but the index still moves on, so the days after it
        // keep their places.
        if (!days[day].is_array()) continue;
        for (const Json& task : days[day]) {
            // The comparison with true turns a missing flag into false, the same as an unclaimed
            // reward.
            SetTaskClaimed(day, json::Int(task, "TaskIndex").value_or(0), json::Bool(task, "TaskRewardIsGet") == true);
        }
    }
    const Json& chests = ArrayIn(root, "IsGetIntegralReward");
    for (size_t chest = 0; chest < chests.size(); ++chest) {
        SetChestClaimed(chest, json::Bool(chests[chest], "IntegralRewardIsGet") == true);
    }
}

}  // namespace

void NoviceTaskRecords::SaveNoviceTaskData(ArchiveData* data, bool isDirectSave) {
    const TaskBook& book = Running<TaskBook>();
    Json counts = Json::array(), days = Json::array(), chests = Json::array();
    for (const auto& [kind, count] : book.mCompleteCountByTaskType_) {
        counts.push_back({{"taskType", static_cast<int>(kind)}, {"completeCount", count}});
    }
    for (const auto& day : book.mIsGetRewardByNoviceTaskIndex_) {
        // A day without tasks still writes an empty list. Leaving it out would move the following
        // days one place forward when they are read back by position.
        Json& tasks = days.emplace_back(Json::array());
        for (const auto& [task, isClaimed] : day)
            tasks.push_back({{"TaskIndex", task}, {"TaskRewardIsGet", isClaimed}});
    }
    // emplace_back() appends a null, which becomes an object once the key is assigned.
    for (const bool isClaimed : book.mGetTaskIntegralReward_) chests.emplace_back()["IntegralRewardIsGet"] = isClaimed;
    StoreSection(data, &ArchiveData::_mNoviceTaskData_,
                 Json{{"allNoviceTaskComplete", counts},
                      {"IsGetNoviceTaskReward", days},
                      {"IsGetIntegralReward", chests},
                      {"CurDayIndex", book.mCurDayIndex_},
                      {"AllGetTaskIntegral", book.mAllGetTaskIntegral_},
                      {"LastResetNoviceTaskTimestamp", book.mLastResetNoviceTaskTimestamp_}},
                 isDirectSave);
}

void NoviceTaskRecords::LoadNoviceTaskData(const ArchiveData* data) {
    const std::string_view section = SectionIn(data, &ArchiveData::_mNoviceTaskData_);
    if (section.empty()) return;
    ParseSection(section, "LoadNoviceTaskData | Exception :", [](const Json& root) {
        ReadLists(root);
        TaskBook& book = Running<TaskBook>();
        // Unlike the entries of the lists, a missing single value keeps what the book holds now.
        book.mCurDayIndex_ = json::Int(root, "CurDayIndex").value_or(book.mCurDayIndex_);
        book.mAllGetTaskIntegral_ = json::Int(root, "AllGetTaskIntegral").value_or(book.mAllGetTaskIntegral_);
        book.mLastResetNoviceTaskTimestamp_ =
            json::Long(root, "LastResetNoviceTaskTimestamp").value_or(book.mLastResetNoviceTaskTimestamp_);
    });
}

// Merges rather than replaces: kinds, tasks and chests that the record does not mention keep their
// present state, but the three single values are overwritten.
void NoviceTaskRecords::CheckNoviceTaskData(const AllNoviceTaskData* record) {
    if (!record) return;
    for (const auto& entry : record->alltaskcompletedata()) SetCount(entry.tasktype(), entry.completecount());
    for (int day = 0; day < record->alltaskgetrewarddata_size(); ++day) {
        for (const auto& task : record->alltaskgetrewarddata(day).rewarddata()) {
            SetTaskClaimed(day, task.taskindex(), task.isgetreward());
        }
    }
    for (int chest = 0; chest < record->allintegralgetrewarddata_size(); ++chest) {
        SetChestClaimed(chest, record->allintegralgetrewarddata(chest));
    }
    TaskBook& book = Running<TaskBook>();
    // Days count from 1, so a record that still holds the default 0 is read as the first day.
    book.mCurDayIndex_ = std::max(record->curdayindex(), 1u);
    book.mAllGetTaskIntegral_ = record->integralcount();
    book.mLastResetNoviceTaskTimestamp_ = record->lastresetnovicetasktimestamp();
}

void NoviceTaskRecords::CheckNoviceTaskData(const PlaneTcp::Person& person) {
    TaskBook& book = Running<TaskBook>();
    if (!person.has_allnovicetaskdata()) {
        // Only the day changes. Counts and claimed rewards stay as they were.
        book.mCurDayIndex_ = kDayAfterWeek;
        return;
    }
    // The new kinds have to be entered before the call below, because SetCount passes over unknown
    // ones. If kind 12 is new and has the count 3, it is entered here with 0 and then set to 3. A
    // kind that is already there keeps its count in this loop.
    for (const auto& entry : person.allnovicetaskdata().alltaskcompletedata()) {
        book.mCompleteCountByTaskType_.try_emplace(static_cast<NoviceSevenDayTaskType>(entry.tasktype()));
    }
    CheckNoviceTaskData(&person.allnovicetaskdata());
}

void NoviceTaskRecords::GenerateSyncNoviceTaskDataTcp(PlaneTcp::Person& person) {
    const TaskBook& book = Running<TaskBook>();
    AllNoviceTaskData& record = *person.mutable_allnovicetaskdata();
    // The lists below are appended to, so without this a person that already carries a record
    // would get its entries twice.
    record.Clear();
    for (const auto& [kind, count] : book.mCompleteCountByTaskType_) {
        NoviceTaskCompleteData& entry = *record.add_alltaskcompletedata();
        entry.set_tasktype(static_cast<uint32_t>(kind));
        entry.set_completecount(count);
    }
    // Written in the book's order, since the reading side takes the position as the day.
    for (const auto& day : book.mIsGetRewardByNoviceTaskIndex_) {
        OneDayGetRewardData& tasks = *record.add_alltaskgetrewarddata();
        for (const auto& [task, isClaimed] : day) {
            NoviceTaskGetRewardData& entry = *tasks.add_rewarddata();
            entry.set_taskindex(task);
            entry.set_isgetreward(isClaimed);
        }
    }
    for (const bool isClaimed : book.mGetTaskIntegralReward_) record.add_allintegralgetrewarddata(isClaimed);
    record.set_curdayindex(book.mCurDayIndex_);
    record.set_integralcount(book.mAllGetTaskIntegral_);
    record.set_lastresetnovicetasktimestamp(book.mLastResetNoviceTaskTimestamp_);
}
