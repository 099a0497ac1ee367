// The marks of the play page's entries, each kept current by a cheap check on a period of its own.

#include "data/tasks/DailyTaskType.h"
#include "data/tasks/DelegateTaskData.h"
#include "data/tasks/NoviceTaskData.h"
#include "data/tasks/RecurringTask.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/EndlessRecord.h"
#include "game/modes/events/VideoShop.h"
#include "game/modes/sweep/SweepData.h"
#include "game/offers/FreeChests.h"
#include "game/offers/PiggyBank.h"
#include "game/payments/Purchases.h"
#include "game/payments/RedPoints.h"
#include "game/session/ActivityTips.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/DailyActivity.h"
#include "game/session/RedDotMarks.h"
#include "game/session/SessionFlags.h"
#include "game/session/TimedLogin.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/battle/Sweeps.h"
#include "game/sync/Delegations.h"
#include "game/sync/TaskBook.h"
#include "ops/PlaneTcpOp.h"
#include "ops/payment/PaymentOps.h"
#include "protocol/common/Offers.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/MenuSections.h"
#include "ui/menu/home/Page_PlayEntryChecks.h"
#include "ui/menu/play/Page_PlaySAComponent.h"

namespace {

// These two periods are counted in frames, so their length in time follows the frame rate: at 60
// frames a second, 30 frames are half a second and 120 are two seconds.
constexpr int kEveryThirtiethFrame = 30;
constexpr int kEvery120thFrame = 120;
constexpr float kDelegatePeriod = 5.f;
constexpr float kSecondPeriod = 1.f;
/// The daily activities' sweeps have the keys 0 to 4; a main stage's is 100 + its index.
constexpr int kActivitySweeps = 5;
constexpr int kMainSweepKeys = 100;
// This key is one of the five that DoCheckSweepingLogic scans, so a running endless sweep also
// lights the sweep mark of the daily activities.
constexpr int kEndlessSweepKey = 0;
constexpr int kNoviceDays = 7;
/// The novice point rewards open at 25, 50, 75 and 100 points.
constexpr int kNovicePointStep = 25;
constexpr int kChestHintFrom = 3;
/// A week's task that has just become impossible to finish gets this much progress.
constexpr int kWeeklyPlaneCredit = 10;

bool EveryNthFrame(int n) {
    // The count is shared by the whole game, so all checks with the same period fall on the same
    // frame, and those of every 120th frame coincide with those of every 30th.
    return Time::FrameCount() % n == 0;
}

/// Adds the frame's time, and true once the period is reached; the accumulator then starts again.
bool Elapsed(float& accumulator, float period) {
    accumulator += Time::Delta();
    if (accumulator < period) return false;
    // The overshoot is dropped, so the real period is a little longer than the one asked for. With
    // a period of 1 and frames of 0.3, it fires at 1.2 and starts again from 0.
    accumulator = 0.f;
    return true;
}

/// The novice task that a position of a day's claimed-flag map names, or null past those that count.
std::shared_ptr<SingleTaskData> NoviceTaskAt(const NoviceTaskData& day, int position) {
    // A day may have fewer tasks than its places allow; an index past the end of a list gives
    // null, which the caller must skip.
    const auto at = [](const NoviceTaskData::TaskList& list, int index) {
        return index < static_cast<int>(list.size()) ? list[index] : nullptr;
    };
    // The places run through four lists in a fixed order: 0 to 1, 2 to 6, 7 to 11, and 12 alone.
    // Position 8, for example, is index 1 of mPowerPromote_. Changing a bound means changing the
    // offset subtracted on the next line too.
    if (position < 2) return at(day.mDailyWelfare_, position);
    if (position < 7) return at(day.mExploreChalleng_, position - 2);
    if (position < 12) return at(day.mPowerPromote_, position - 7);
    if (position == 12) return at(day.mWelfareGift_, 0);
    return nullptr;
}

}  // namespace

void Page_PlaySAComponent::DoCheckVideoADShopLogic() {
    if (EveryNthFrame(kEveryThirtiethFrame)) Manager<VideoShop>().CheckVideoADShopMarkHint(true);
}

void Page_PlaySAComponent::DoDelegateUpdateLogic() {
    // The delegation check beside this component says whether there are tasks to watch.
    const auto checks = GetNode().GetComponent<Page_PlayEntryChecks>();
    // Elapsed stands last, so the time adds up only while there are tasks to watch. As the
    // interval starts at 5.1, the first frame on which the other tests pass does the check at
    // once.
    if (!checks || !checks->updateDelegateTag || !Elapsed(mDelegateUpdateInterval_, kDelegatePeriod)) return;
    const int64_t now = Calendar::GetTimeStamp(false);
    bool running = false;
    bool finished = false;
    for (const auto& task : Running<Delegations>().mDelegateTaskDataList) {
        // A task without an end time or without planes has not been sent out, and counts neither
        // as running nor as finished.
        if (!task || task->EndTime <= 0 || task->PlaneIds.empty()) continue;
        (task->EndTime > now ? running : finished) = true;
        if (running && finished) break;
    }
    // The two are independent: with one task over and another still under way, both the hint and
    // the sweep sign show.
    Mark_Hint_FormationCruise.SetActive(finished);
    Sweep_FormationCruise.SetActive(running);
}

void Page_PlaySAComponent::DoCheckChestBoxLogic() {
    mChestBoxCheckIntervar += Time::Delta();
    if (mChestBoxCheckIntervar < kSecondPeriod) return;
    // This one keeps the remainder, so that it runs once a second on average.
    mChestBoxCheckIntervar -= kSecondPeriod;
    // The stage test gates all three reasons: with kChestHintFrom at 3, nothing hints before
    // mAchieveStage_ is 4. Only the flag is set here; no view is touched.
    mEndlessHint = Running<PlayerProgress>().mAchieveStage_ > kChestHintFrom &&
                   (Running<Sweeps>().GetSweepIsHaveAndIsComplete(kEndlessSweepKey) ||
                    Manager<FreeChests>().AnyChestReady() || Manager<EndlessRecord>().mEndlessRemainingTimes_ > 0);
}

void Page_PlaySAComponent::CheckTimingLogin() {
    // Setting IsCheckTimingLoginStatus forces the check on the next call instead of waiting for
    // the 120th frame. The request is used up even if the offers turn out not to be there yet; the
    // periodic check then picks them up.
    if (!IsCheckTimingLoginStatus && !EveryNthFrame(kEvery120thFrame)) return;
    IsCheckTimingLoginStatus = false;
    const KAC* noonOffer = TimedLogin::NoonTimingLoginKAC();
    const KAC* nightOffer = TimedLogin::NightTimingLoginKAC();
    if (!noonOffer || !nightOffer) return;
    const int64_t now = Calendar::GetTimeStamp(true);
    const auto isOpen = [now](const KAC& offer) {
        // Both ends belong to the window: it is open at the very start time and still open at the
        // very end time.
        return static_cast<int64_t>(offer.starttime()) <= now && now <= static_cast<int64_t>(offer.endtime());
    };
    const bool noon = isOpen(*noonOffer);
    const bool night = isOpen(*nightOffer);
    // The refresh goes out only when a window opens or closes, not on each check. Both states
    // start as false, so a window that is already open when the page is made causes one on the
    // first check.
    if (noon != mNoonTimingLoginOpenStatus) {
        mNoonTimingLoginOpenStatus = noon;
        UI_Manager::Refresh("RefreshTimingLogin");
    }
    if (night != mNightTimingLoginOpenStatus) {
        mNightTimingLoginOpenStatus = night;
        UI_Manager::Refresh("RefreshTimingLogin");
    }
    // A window counts as claimed when its last claim lies inside it.
    const TimedLogin& login = Manager<TimedLogin>();
    const auto claimed = [&](const KAC& offer, TimedLogin::TimingloginType type) {
        const auto last = login.GetLastTimingLoginTimestamp(type);
        return offer.starttime() <= last && last <= offer.endtime();
    };
    // A reference, so that the shared mark and this page's view get the same value.
    bool& mark = Manager<RedDotMarks>().IsShowTimingLoginMark;
    mark = (noon && !claimed(*noonOffer, TimedLogin::TimingloginType::eNoon)) ||
           (night && !claimed(*nightOffer, TimedLogin::TimingloginType::eNight));
    Mark_Hint_TimingLogin.SetActive(mark);
}

void Page_PlaySAComponent::DoCheckActivityMark() {
    if (!EveryNthFrame(kEveryThirtiethFrame)) return;
    // The shop's mark is enough by itself, so the daily gift is looked at only when the shop has
    // nothing to show.
    if (Manager<VideoShop>().IsShowVideoADShopMark) return Mark_Hint_WonderfulActivity.SetActive(true);
    Mark_Hint_WonderfulActivity.SetActive(Manager<RedPoints>().CheckDailyGift().mIsShowRedPoint_);
}

void Page_PlaySAComponent::DoCheckSweepingLogic() {
    if (!Mark_Sweep_DailyActivities) return;
    const Sweeps& sweeps = Running<Sweeps>();
    bool sweeping = false;
    for (int key = 0; key < kActivitySweeps && !sweeping; ++key) sweeping = sweeps.IsSweeping(key);
    Mark_Sweep_DailyActivities.SetActive(sweeping);
}

void Page_PlaySAComponent::DoCheckNoviceTaskLogic() {
    if (!Elapsed(mNoviceTaskCheckIntervar, kSecondPeriod)) return;
    const TaskBook& book = Running<TaskBook>();
    // Past the seventh day the check stops and leaves the mark as it was.
    if (book.mCurDayIndex_ > kNoviceDays) return;
    // Earlier days stay claimable: with mCurDayIndex_ at 3, days 0, 1 and 2 are searched.
    for (int day = 0; day < book.mCurDayIndex_; ++day) {
        const auto* claimed = book.GetOneDayIsGetNoviceTaskReward(day);
        const auto tasks = book.GetOneDayNoviceTaskData(day);
        if (!claimed || !tasks) continue;
        int position = 0;
        for (const auto& [task, got] : *claimed) {
            // The position must advance for claimed entries too, since it is what ties a flag to
            // its task; counting after the skip would shift all later ones.
            const int at = position++;
            if (got) continue;
            const auto record = NoviceTaskAt(*tasks, at);
            if (record && book.GetCompleteCountByTaskType(record->mTaskType_) >= record->mCompleteCount_)
                return Mark_Hint_Novice7Days.SetActive(true);
        }
    }
    // Reached only when no task is waiting to be claimed. With 60 points, the rewards at 25 and 50
    // can light the mark if unclaimed, while the one at 75 cannot.
    const auto& rewards = book.GetAllIsGetTaskIntegralRewardStatus();
    bool ready = false;
    for (size_t j = 0; j < rewards.size() && !ready; ++j)
        ready = !rewards[j] && kNovicePointStep * static_cast<int>(j + 1) <= book.mAllGetTaskIntegral_;
    Mark_Hint_Novice7Days.SetActive(ready);
}

void Page_PlaySAComponent::DoMainTraceSweepLogic() {
    if (!Elapsed(mCheckMainSweepIntervar, kSecondPeriod)) return;
    bool complete = false;
    bool running = false;
    bool sweepingCurrent = false;
    // The stage with index 7 has the key 107, which is how its sweep is found among the others.
    const int current = kMainSweepKeys + Manager<CurrentBattle>().mCurrentStageIndex_;
    for (const auto& [key, sweep] : Running<Sweeps>().GetAllSweepData()) {
        // Keys below 100 belong to the daily activities, which have their own mark.
        if (key < kMainSweepKeys || !sweep) continue;
        if (sweep->GetIsCompleteSweep()) {
            complete = true;
        } else {
            running = true;
            if (key == current) sweepingCurrent = true;
        }
    }
    Mark_Hint_MopUp.SetActive(complete);
    Sweep_MopUp.SetActive(running);
    // The start button and the sweeping sign replace each other: the chosen stage cannot be
    // started while its sweep runs. Once that sweep is complete the button returns, even if the
    // reward is still unclaimed.
    Btn_StartGame.SetActive(!sweepingCurrent);
    Bg_Sweeping.SetActive(sweepingCurrent);
}

void Page_PlaySAComponent::RefreshPiggBankTime(bool check) {
    if (!check) return;
    // The copied pointer keeps this bank's data alive to the end of the method, even if the
    // manager's own is replaced meanwhile.
    const std::shared_ptr<PiggyBankData> bank = Manager<PiggyBank>().mPiggyBankData_;
    // A player who has cleared no stage yet is offered no bank.
    if (!bank || Running<PlayerProgress>().mAchieveStage_ <= 0) return Btn_OfferGift_PiggyBank.SetActive(false);
    if (Text_PiggyBank_Gem) Text_PiggyBank_Gem->SetText(Counts::CountText(bank->curdiamond()));
    // An end time is set only on a full bank; with 0 it is still filling, and the gem count is
    // shown instead of the countdown.
    const bool full = bank->endtime() >= 1;
    if (full) {
        // A full bank is offered until its end time; then it is gone, and the server is asked for the next one. The
        // window that shows it keeps it until it closes.
        const int64_t left = bank->endtime() / 1000 - Calendar::GetTimeStamp(false);
        if (left < 0) {
            if (UI_Manager::GetInstance()->GetWindow("UI_PiggyBank", UILayer::kPopUp)) return;
            Manager<RedPoints>().CheckPiggBank(nullptr);
            PaymentOps::GetPiggBankData([](bool) {});
            return;
        }
        if (Text_EndTime_OfferGift_PiggyBank) {
            const auto seconds = static_cast<int32_t>(left);
            // Hours appear only above one hour: 3601 seconds go to FormatTimeHMS, 3600 to
            // FormatTimeMS.
            Text_EndTime_OfferGift_PiggyBank->SetText(left > 3600 ? Calendar::FormatTimeHMS(seconds)
                                                                  : Calendar::FormatTimeMS(seconds));
        }
    }
    Text_PiggyBank_Gem.SetActive(!full);
    PiggyBank_Completed.SetActive(full);
    Text_EndTime_OfferGift_PiggyBank.SetActive(full);
    Btn_OfferGift_PiggyBank.SetActive(true);
}

void Page_PlaySAComponent::CheckTaskTips() {
    if (!Btn_Task) return;
    const DailyActivity& daily = Manager<DailyActivity>();
    // A negative value hides the task button altogether, and the marks are left alone.
    if (daily.mDailyTaskActiveValue < 0) return Btn_Task.SetActive(false);
    Btn_Task.SetActive(true);
    TaskBook& book = Running<TaskBook>();
    // With every plane at its top level an upgrade task could not be done, so it is credited here.
    // This comes before the task lists are read below, so the hint already takes the credit into
    // account.
    if (Running<Roster>().IsAllPlaneMaxLevel()) {
        book.UpdateDailyTaskByType(DailyTaskType::eUpgradePlane, 1);
        book.UpdateWeekTaskProgress(DailyTaskType::eUpgradePlane, kWeeklyPlaneCredit, false);
    }
    if (Running<PlayerProgress>().mAchieveStage_ < 2) {
        Bg_Task_CanClaim.SetActive(false);
        Mark_Hint_Task.SetActive(false);
        return;
    }
    bool chestLeft = false;
    bool hint = false;
    // With an activity value of 60, an unclaimed chest that needs 40 lights the hint, while one
    // that needs 80 only sets chestLeft.
    for (const auto& chest : book.GetDailyExpAwardList()) {
        if (!chest || std::ranges::count(daily.mDailyTaskRewardIndexes, chest->mIndex_) > 0) continue;
        chestLeft = true;
        if (chest->mNeedExp_ <= daily.mDailyTaskActiveValue) hint = true;
    }
    const auto finished = [](const auto& tasks) {
        return std::ranges::any_of(tasks, [](const auto& entry) {
            const auto& task = entry.second;
            return task && task->mAchiveCount_ >= task->mGoalCount_ && !task->mGotTag_;
        });
    };
    // Finished daily tasks matter only while a chest is left to earn with them; the week's tasks
    // are tested whether or not one is.
    if (!hint && chestLeft) hint = finished(book.GetDailyTaskDic());
    if (!hint) hint = finished(book.GetWeekTaskData());
    Bg_Task_CanClaim.SetActive(hint);
    Mark_Hint_Task.SetActive(hint);
}

void Page_PlaySAComponent::ShowPiggBankAnimate() {
    // The full bank is announced once for each bank: its pay id is remembered as shown.
    if (!Manager<RedPoints>().PiggBankShowMaxMark()) return;
    Manager<ActivityTips>().mPiggBankVersion = static_cast<int>(Manager<PiggyBank>().mPiggyBankData_->payid());
    MenuSections::SaveAdvActTipsTime(CurrentArchive(), true);
}

void Page_PlaySAComponent::CheckChapterHalfProgress() {
    // The login has brought it for the first visit.
    if (!Manager<SessionFlags>().mFirstGoToMainMenuTag) PlaneTcpOp::GetChapterHalfProgress([](bool) {});
    // This does not wait for the reply to the request above, whose callback does nothing; it draws
    // from what is held at this moment.
    RefreshHalfFailedCount();
}
