/*
 * Keeps the player's daily, weekly and novice tasks: it builds them from the tables, counts
 * progress, and remembers which novice rewards were taken. The Init methods must run first, since
 * updates for a task that is not in the maps are ignored. Progress calls cap the count at the
 * goal, then refresh the windows and save. In server mode the weekly refresh and the change of the
 * novice day are skipped here.
 */
#include "game/sync/TaskBook.h"

#include <chrono>
#include <ctime>

#include "data/Tables.h"
#include "data/activities/TLActivityData.h"
#include "data/skills/TalentSkill.h"
#include "data/tasks/NoviceTaskData.h"
#include "data/tasks/RecurringTask.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "game/session/DailyActivity.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Talents.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/TimedOffers.h"
#include "protocol/common/Tasks.pb.h"
#include "save/PlayerArchive.h"
#include "tables/DailyChest.h"
#include "tables/DailyTask.h"
#include "tables/NoviceChest.h"
#include "tables/NoviceDay.h"
#include "tables/TimedActivity.h"
#include "tables/WeeklyTask.h"

namespace {

using enum NoviceSevenDayTaskType;

constexpr std::string_view kTaskTipsEvent = "Page_Play_CheckTaskTips";
/// What the player's state says for the kinds that are not counted, and for the gifts, which are always open.
constexpr int kAlwaysReached = 10000;

// These kinds must have no entry in the count map, because GetCompleteCountByTaskType prefers a
// stored count, even 0, to the player's state.
bool IsReadFromState(NoviceSevenDayTaskType type) {
    return type == NST_ePlayerLv || type == NST_eCompleteNormalMode || type == NST_eTalentLevel ||
           type == NST_eFreeGift || type == NST_eHalfPriceGift;
}

int TalentLevel() {
    // The record describes the next upgrade, so a next level of 5 means level 4 is reached.
    const auto& next = Running<Talents>().mTalentUpgradeData;
    return next ? next->mNextLv_ - 1 : 0;
}

/// The local calendar day of a time in milliseconds.
std::chrono::sys_days LocalDay(int64_t utcMillis) {
    using namespace std::chrono;
    const std::time_t time = utcMillis / 1000;
    std::tm local{};
    localtime_r(&time, &local);
    // The zone's offset is added before rounding down, so days change at local midnight: 23:30 UTC
    // in a zone two hours ahead is already the next day. The offset is the one valid at that
    // moment, summer time included.
    return floor<days>(sys_seconds(seconds(time + local.tm_gmtoff)));
}

void TrackValue(std::string_view name, int value) {
    analytics::TrackOwnEvent(name, fmt::format("value,{}", value));
}

}  // namespace

void TaskBook::UpdateDailyTaskByType(DailyTaskType type, int count) {
    const auto found = mDailyTaskDataDic_.find(type);
    if (found == mDailyTaskDataDic_.end()) return;
    DailyTaskData& task = *found->second;
    // A finished task takes no more progress, so the steps at the end run once for each task.
    if (task.mAchiveCount_ >= task.mGoalCount_) return;
    task.mAchiveCount_ += count;
    if (task.mAchiveCount_ < task.mGoalCount_) return;

    // Capped at the goal: 4 of 5 plus 3 ends at 5. Progress that stays below the goal has already
    // returned above, with no refresh or save.
    task.mAchiveCount_ = task.mGoalCount_;
    UI_Manager::Refresh(kTaskTipsEvent);
    Manager<DailyActivity>().SyncDailyTaskStatusSilent();
    Manager<PlayerArchive>().SaveArchiveData();
}

void TaskBook::UpdateWeekTaskProgress(DailyTaskType type, int count, bool isRefreshDaily) {
    // In server mode the daily refresh must not count here; other progress still does.
    if (*SessionFlags::IsUseTcp && isRefreshDaily) return;
    bool changed = false;
    if (const auto found = mWeekTaskDataDic_.find(type); found != mWeekTaskDataDic_.end()) {
        WeekTaskData& task = *found->second;
        if (task.mAchiveCount_ < task.mGoalCount_) {
            task.mAchiveCount_ += count;
            // Landing exactly on the goal is reported by the meta task's count, not here.
            if (task.mAchiveCount_ > task.mGoalCount_) {
                task.mAchiveCount_ = task.mGoalCount_;
                analytics::TrackOwnEvent("finish_weekly");
            }
            changed = true;
        }
    }
    // Looked at on every call, whatever the type, so a reward claimed since the last call is
    // picked up now.
    if (const auto meta = mWeekTaskDataDic_.find(DailyTaskType::eCompletWeekTask); meta != mWeekTaskDataDic_.end()) {
        WeekTaskData& task = *meta->second;
        if (task.mAchiveCount_ < task.mGoalCount_) {
            // Recounted from the claim marks instead of added up, so repeated calls cannot count a
            // claim twice.
            const int claimed = static_cast<int>(
                std::ranges::count_if(mWeekTaskDataDic_, [](const auto& entry) { return entry.second->mGotTag_; }));
            if (claimed != task.mAchiveCount_) {
                task.mAchiveCount_ = claimed;
                changed = true;
            }
            // Inside the check that the goal was still open, so the event is sent once, when the
            // goal is reached.
            if (task.mAchiveCount_ >= task.mGoalCount_) analytics::TrackOwnEvent("finish_weekly");
        }
    }
    if (!changed) return;
    UI_Manager::Refresh(kTaskTipsEvent);
    SaveSection(ArchiveSection::eTasks);
}

// The received values replace the local ones as they are, with no cap, refresh or save. Types
// without a task here are passed over.
void TaskBook::CheckWeekTaskInfos(const google::protobuf::RepeatedPtrField<WeekTaskInfos>& infos) {
    for (const WeekTaskInfos& info : infos) {
        const auto found = mWeekTaskDataDic_.find(static_cast<DailyTaskType>(info.type()));
        if (found == mWeekTaskDataDic_.end()) continue;
        found->second->mAchiveCount_ = static_cast<int>(info.achivecount());
        found->second->mGotTag_ = info.isgot();
    }
}

void TaskBook::SetCompleteCountByTaskType(NoviceSevenDayTaskType type, int count) {
    if (mCurDayIndex_ > kNoviceDays) return;
    // Creates the entry when there is none. A kind read from the player's state should not be
    // counted here, as its entry would then hide that state.
    mCompleteCountByTaskType_[type] += count;
}

bool& TaskBook::IsAchieveSevact(size_t mark) {
    // The flags must stand in the same order as kIntegralMarks; the assertion below checks only
    // that there are equally many. A mark out of range throws.
    static constexpr std::array kFlags{&TaskBook::mIsAchieveSevact_25, &TaskBook::mIsAchieveSevact_50,
                                       &TaskBook::mIsAchieveSevact_75, &TaskBook::mIsAchieveSevact_100};
    static_assert(kFlags.size() == kIntegralMarks.size());
    return this->*kFlags.at(mark);
}

void TaskBook::AddTaskIntegralCount(int count) {
    mAllGetTaskIntegral_ += count;
    // One mark a call: a jump over two reports the second on the next.
    for (size_t mark = 0; mark < kIntegralMarks.size(); ++mark) {
        bool& reported = IsAchieveSevact(mark);
        // Skips marks already reported, which is what lets a later call reach the next one.
        if (reported || mAllGetTaskIntegral_ < kIntegralMarks[mark]) continue;
        analytics::TrackOwnEvent(fmt::format("sevact_{}", kIntegralMarks[mark]));
        reported = true;
        SaveSection(ArchiveSection::eGoodsCounters);
        break;
    }
    UI_Manager::Refresh("RefreshIntegralUI");
}

void TaskBook::InitDailyTaskData() {
    namespace column = tables::DailyTask;
    mDailyTaskDataDic_.clear();
    const int rows = RowCount(column::kTable);
    // The map takes the window's order, which the table gives by position.
    for (int position = 1; position <= rows; ++position) {
        for (int row = 0; row < rows; ++row) {
            // A position that no row has is left out, and of two rows with the same position the
            // first is taken.
            if (Cell(column::Position, row) != position) continue;
            auto task = std::make_shared<DailyTaskData>();
            task->Init(row);
            // The login task starts with its one login counted, so no progress call is needed for
            // it.
            if (task->mDailyTaskType_ == DailyTaskType::eLogin) task->mAchiveCount_ = 1;
            mDailyTaskDataDic_[task->mDailyTaskType_] = task;
            break;
        }
    }
}

void TaskBook::InitDailyExpAwardsData() {
    mDailyExpAwardList_ = RecordsOf<DailyExpAward>(tables::DailyChest::kTable);
    // The last row gives the maximum, so the table must run in order of rising need. An empty
    // table leaves the old maximum.
    if (!mDailyExpAwardList_.empty())
        Manager<DailyActivity>().mDailyTaskActiveMaxValue = mDailyExpAwardList_.back()->mNeedExp_;
}

void TaskBook::InitWeekTaskData(bool isRefresh) {
    // Leaves before the map is cleared, so the progress taken over by CheckWeekTaskInfos survives
    // a refresh in server mode.
    if (*SessionFlags::IsUseTcp && isRefresh) return;
    mWeekTaskDataDic_.clear();
    for (int row = 0; row < RowCount(tables::WeeklyTask::kTable); ++row) {
        auto task = std::make_shared<WeekTaskData>();
        task->Init(row);
        if (task->mDailyTaskType_ == DailyTaskType::eLogin) task->mAchiveCount_ = 1;
        Log::Info("kpz==== InitWeekTaskData {0}", row);
        mWeekTaskDataDic_[task->mDailyTaskType_] = task;
    }
}

void TaskBook::InitAllNoviceTaskData() {
    mWelfareTouched_.assign(kNoviceDays, false);
    mAllNoviceTaskDataList_.clear();
    // After the last novice day the task list stays empty, while counts and claims keep what they
    // had.
    if (mCurDayIndex_ > kNoviceDays) return;
    mAllNoviceTaskDataList_ = RecordsOf<NoviceTaskData>(tables::NoviceDay::kTable);
    // Relies on NST_CostCoin being the last kind; one added after it would get no entry.
    for (int value = 0; value <= static_cast<int>(NST_CostCoin); ++value) {
        const auto type = static_cast<NoviceSevenDayTaskType>(value);
        if (IsReadFromState(type)) continue;
        // Adding 0 creates a missing entry and keeps an existing count, such as one loaded
        // earlier. The login kind gains 1 on each call.
        mCompleteCountByTaskType_[type] += type == NST_eLoginIn ? 1 : 0;
    }
    mIsGetRewardByNoviceTaskIndex_.assign(kNoviceDays, {});
    for (auto& day : mIsGetRewardByNoviceTaskIndex_) {
        // Each claim needs its entry made here, because SetIsGetRewardByNoviceTaskIndex changes
        // existing entries only.
        for (int task = 0; task < kNoviceTasksPerDay; ++task) day[task] = false;
    }
}

void TaskBook::InitTLActivityData() {
    SharedMap<TLActivityType, TLActivityData>& entries = Running<TimedOffers>().mTLActivityDataDic_;
    entries.clear();
    // The row number serves as the activity type, so the table's order must match the enum.
    for (int row = 0; row < RowCount(tables::TimedActivity::kTable); ++row) {
        (entries[static_cast<TLActivityType>(row)] = std::make_shared<TLActivityData>())->Init(row);
    }
}

std::shared_ptr<TLActivityData> TaskBook::GetTLActivityDataByType(TLActivityType type) {
    auto& entries = Running<TimedOffers>().mTLActivityDataDic_;
    // Filled on first use; a type without a row gives null.
    if (entries.empty()) InitTLActivityData();
    const auto found = entries.find(type);
    return found != entries.end() ? found->second : nullptr;
}

const std::vector<int>& TaskBook::GetDailyTaskRewardedIndexes() {
    return Manager<DailyActivity>().mDailyTaskRewardIndexes;
}

std::shared_ptr<NoviceTaskData> TaskBook::GetOneDayNoviceTaskData(int day) const {
    return day >= 0 && day < std::ssize(mAllNoviceTaskDataList_) ? mAllNoviceTaskDataList_[day] : nullptr;
}

int TaskBook::GetCompleteCountByTaskType(NoviceSevenDayTaskType type) const {
    // A stored count wins; the state is asked only for kinds that have none.
    if (const auto found = mCompleteCountByTaskType_.find(type); found != mCompleteCountByTaskType_.end())
        return found->second;
    switch (type) {
        case NST_ePlayerLv:
            // The rank is kept from 0, so rank 0 counts as level 1.
            return Running<PlayerProgress>().mRankLevel_ + 1;
        case NST_eCompleteNormalMode:
            return Running<PlayerProgress>().mAchieveStage_;
        case NST_eTalentLevel:
            return TalentLevel();
        case NST_eFreeGift:
        case NST_eHalfPriceGift:
            return kAlwaysReached;
        default:
            return 0;
    }
}

// Points into the list of days, so it must not be held across InitAllNoviceTaskData, which builds
// that list anew. Null for a day out of range.
const OrderedMap<int, bool>* TaskBook::GetOneDayIsGetNoviceTaskReward(int day) const {
    return day >= 0 && day < std::ssize(mIsGetRewardByNoviceTaskIndex_) ? &mIsGetRewardByNoviceTaskIndex_[day]
                                                                        : nullptr;
}

// An unknown day or task reads as not claimed.
bool TaskBook::IsGetOneDayRewardByNoviceTaskIndex(int day, int task) const {
    const auto* claims = GetOneDayIsGetNoviceTaskReward(day);
    if (!claims) return false;
    const auto found = claims->find(task);
    return found != claims->end() && found->second;
}

void TaskBook::SetIsGetRewardByNoviceTaskIndex(int day, int task, bool isGet) {
    if (day < 0 || day >= std::ssize(mIsGetRewardByNoviceTaskIndex_)) return;
    auto& claims = mIsGetRewardByNoviceTaskIndex_[day];
    if (const auto found = claims.find(task); found != claims.end()) found->second = isGet;
}

// Only stores and logs the day; saving and refreshing are left to the caller.
void TaskBook::CurDayIndex(int day) {
    mCurDayIndex_ = day;
    Log::Info("mhr=======NoviceTaskDay-{0}", day);
}

bool TaskBook::IsGetTaskIntegralReward(int index) const {
    return index >= 0 && index < std::ssize(mGetTaskIntegralReward_) && mGetTaskIntegralReward_[index];
}

// An index out of range is ignored, and a mark once set is not taken back here.
void TaskBook::SetIsGetTaskIntegralReward(int index) {
    if (index >= 0 && index < std::ssize(mGetTaskIntegralReward_)) mGetTaskIntegralReward_[index] = true;
}

// Reads the table anew on each call, so the caller gets its own list.
SharedList<TaskIntegralData> TaskBook::GetAllTaskIntegralRewardList() {
    return RecordsOf<TaskIntegralData>(tables::NoviceChest::kTable);
}

void TaskBook::DoNoviceTaskDotLogic() const {
    TrackValue("sevact_chapter", Running<PlayerProgress>().mAchieveStage_);
    TrackValue("sevact_integral", mAllGetTaskIntegral_);
    TrackValue("sevact_lv", Running<PlayerProgress>().mRankLevel_ + 1);
    TrackValue("sevact_talent", TalentLevel());
    TrackValue("sevact_epicchest", GetCompleteCountByTaskType(NST_eOpenEpicBox));
    TrackValue("sevact_killcount", GetCompleteCountByTaskType(NST_eKillEnemy));
    TrackValue("sevact_killbosscount", GetCompleteCountByTaskType(NST_eKillBoss));
}

void TaskBook::CheckNoviceTaskNewDayUpdate() {
    if (*SessionFlags::IsUseTcp) return;
    const int64_t now = Calendar::GetTimeStamp(true);
    // Until the equipment menu is open and a time is stored, the stamp just moves along to now, so
    // the novice days do not pass yet.
    if (Manager<TutorialFlags>().mEquipMenuOpenTag_ && mLastResetNoviceTaskTimestamp_ != 0) {
        const auto last = LocalDay(mLastResetNoviceTaskTimestamp_);
        const auto today = LocalDay(now);
        // The same local day, or the end of the novice days, leaves without saving.
        if (mCurDayIndex_ > kNoviceDays || last == today) return;
        // Days away count too: on day 2, last seen on Monday and back on Thursday, the player is
        // on day 5.
        mCurDayIndex_ += static_cast<int>((today - last).count());
        mLastResetNoviceTaskTimestamp_ = now;
        Log::Info("mhr========refreshDay=>{0}", mCurDayIndex_);
        if (mCurDayIndex_ == kNoviceDays + 1) {
            UI_Manager::Refresh("HideNoviceTaskBtn");
        } else {
            UI_Manager::Refresh("ChangeNewDay", std::to_string(mCurDayIndex_));
        }
    } else {
        mLastResetNoviceTaskTimestamp_ = now;
    }
    // Reached when the day or the stamp has changed, so that the next start compares with the new
    // stamp.
    SaveSection(ArchiveSection::eNoviceTasks);
}
