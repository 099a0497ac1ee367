/*
 * Runs actions after a wait, in two ways. The Push functions start a coroutine on the facet's
 * host, and the keyed one also keeps its handle in a map so that it can be stopped. Registered
 * events sit in two maps under one name instead; the frame update counts them down and hands due
 * actions to a guarded coroutine. The new day takes this second path: its event reads the
 * allowances, then opens a window at once or leaves a coroutine waiting for the menu. OnNewDay is
 * a separate step that resets daily marks and counts and saves their sections.
 */
#include "game/session/DelayedActions.h"

#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/GiftOffers.h"
#include "game/offers/SupplyOffers.h"
#include "game/session/Calendar.h"
#include "game/session/GameStart.h"
#include "game/session/MenuMarks.h"
#include "game/session/SessionFlags.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/LoginState.h"

namespace {

constexpr const char* kNewDayEvent = "NewDayComing";
constexpr const char* kDateUpdateWindow = "UI_Date_Update";
constexpr double kDateUpdateDelaySeconds = 2;
constexpr int kDailyStamina = 20;

// Having no window manager counts as having no menu.
bool IsMenuOpen() {
    const auto windows = UI_Manager::GetInstance();
    return windows && windows->IsWindowExist("UI_MainMenu");
}

// A lesson's mask lies over every window and lets taps through only to its own control: the new day's window,
// opened under it, could not be answered, and the control would sit below the window. The window waits for the
// lesson to end.
bool IsMenuFree() {
    return IsMenuOpen() && !LessonRuns();
}

// Uses the window manager without a null check, so call it only right after IsMenuFree() was true,
// which proves that there is one.
void OpenDateUpdate() {
    UI_Manager::GetInstance()->CreateAndAddWindowByName(kDateUpdateWindow, UILayer::kTopMost);
}

}  // namespace

RoutineHandle DelayedActions::PushActionNextFrame(std::function<void()> action) {
    return Host().StartRoutine(NextFrameAction(std::move(action)));
}

Routine DelayedActions::NextFrameAction(std::function<void()> action) {
    co_await NextFrame();
    if (action) action();
}

RoutineHandle DelayedActions::PushActionDelayFrame(std::function<void()> action, int frames) {
    // A count of 0 or less starts no routine, so the caller gets an empty handle with nothing to
    // stop.
    if (frames <= 0) {
        if (action) action();
        return {};
    }
    return Host().StartRoutine(DelayFrameAction(std::move(action), frames));
}

Routine DelayedActions::DelayFrameAction(std::function<void()> action, int frames) {
    co_await Frames(frames);
    if (action) action();
}

RoutineHandle DelayedActions::PushActionDelaySeconds(std::function<void()> action, float seconds) {
    return Host().StartRoutine(DelaySecondsAction(std::move(action), seconds));
}

Routine DelayedActions::DelaySecondsAction(std::function<void()> action, float seconds) {
    co_await RealSeconds(seconds);
    if (action) action();
}

RoutineHandle DelayedActions::PushActionDelayGameSeconds(std::function<void()> action, float seconds) {
    return Host().StartRoutine(DelaySecondsActionByTimeScale(std::move(action), seconds));
}

Routine DelayedActions::DelaySecondsActionByTimeScale(std::function<void()> action, float seconds) {
    co_await Seconds(seconds);
    if (action) action();
}

void DelayedActions::PushActionDelaySeconds(const std::string& key, std::function<void()> action, float seconds) {
    // The earlier routine has to be stopped before its entry is replaced; left running, it would
    // still fire and then erase the new routine's handle.
    StopDelayActionByName(key);
    mRunningDelayActions[key] = Host().StartRoutine(DelaySecondsActionByName(key, std::move(action), seconds));
}

// The key is taken by value because the routine outlives the call: a reference could dangle by the
// time of the erase.
Routine DelayedActions::DelaySecondsActionByName(std::string key, std::function<void()> action, float seconds) {
    co_await RealSeconds(seconds);
    if (action) action();
    mRunningDelayActions.erase(key);
}

void DelayedActions::StopDelayActionByName(const std::string& key) {
    if (key.empty()) return;
    const auto found = mRunningDelayActions.find(key);
    if (found == mRunningDelayActions.end()) return;
    found->second.Stop();
    mRunningDelayActions.erase(found);
}

void DelayedActions::RegisterDelayEvent(const std::string& name, int64_t millis, std::function<void()> action) {
    if (name.empty() || !action) return;
    // Both maps hold the same names and have to be changed together: the time decides when an
    // event is due, the action what then runs.
    mRegisterTimeCountDownTimes[name] = millis;
    mRegisterTimeContDownEvents[name] = std::move(action);
}

void DelayedActions::RegisterTimeEvent(const std::string& name, int64_t serverMillis, std::function<void()> action) {
    const int64_t now = Calendar::GetTimeStamp(true);
    const int64_t due = serverMillis + kTimeEventLateMillis;
    // A stamp 2000 ms in the past is still registered, with 3000 ms left; one 6000 ms in the past
    // is dropped, along with any earlier event of that name.
    if (due >= now) return RegisterDelayEvent(name, due - now, std::move(action));
    mRegisterTimeCountDownTimes.erase(name);
    mRegisterTimeContDownEvents.erase(name);
}

void DelayedActions::ClearDelayEvent() {
    mRegisterTimeCountDownTimes.clear();
    mRegisterTimeContDownEvents.clear();
}

void DelayedActions::UpdateRegisterTimeCountDownTimesWhenLostFoucs(int64_t millis) {
    // A count-down may fall below 0 here; its action then becomes due at the next whole-second
    // step.
    for (auto& [name, left] : mRegisterTimeCountDownTimes) left -= millis;
}

void DelayedActions::DoRegisterCountDownEventUpdate() {
    mRegisterTimeContDownIntervalVar += Time::RealDelta();
    if (mRegisterTimeContDownIntervalVar <= 1.f) return;
    const int wholeSeconds = static_cast<int>(mRegisterTimeContDownIntervalVar);
    // Only the whole seconds are taken off, so the fraction is not lost: 2.3 s counts every event
    // down by 2000 ms and carries 0.3 s over.
    mRegisterTimeContDownIntervalVar -= static_cast<float>(wholeSeconds);

    // Due names are gathered first, since erasing from the map while the loop walks it would
    // disturb the walk.
    std::vector<std::string> due;
    for (auto& [name, left] : mRegisterTimeCountDownTimes) {
        left -= int64_t{wholeSeconds} * 1000;
        if (left <= 0) due.push_back(name);
    }
    for (const std::string& name : due) {
        auto* action = mRegisterTimeContDownEvents.TryGet(name);
        if (!action) continue;
        // Taken out first, so that the action may register its name again for the next time.
        std::function<void()> taken = std::move(*action);
        mRegisterTimeContDownEvents.erase(name);
        mRegisterTimeCountDownTimes.erase(name);
        Host().StartRoutine(GuardedNextFrameAction(std::move(taken)));
    }
}

Routine DelayedActions::GuardedNextFrameAction(std::function<void()> action) {
    co_await NextFrame();
    // An exception from one action is logged here and ends only its own routine, so other due
    // events still run. The action needs no empty check, as RegisterDelayEvent refuses empty ones.
    try {
        action();
    } catch (const std::exception& error) {
        Log::Warning("DoRegisterCountDownEventUpdate Error {}", error.what());
    }
}

void DelayedActions::RegisterNewDayTimeEvent() {
    const auto dayOver = static_cast<int64_t>(Manager<LoginState>().mDayOverTIme_);
    // The facet is looked up when the event fires, so the action holds no pointer to this object.
    RegisterTimeEvent(kNewDayEvent, dayOver, [] { Manager<DelayedActions>().OnNewDayComing(); });
}

void DelayedActions::OnNewDayComing() {
    // Read whether or not the window can open now, so the allowances do not wait for the menu.
    GameStart::ReadRewardAllowances();
    if (IsMenuFree()) return OpenDateUpdate();
    AwaitMenuForNewDay();
}

void DelayedActions::AwaitMenuForNewDay() {
    // Has to be set before the routine starts, because the routine gives up as soon as it finds
    // the mark cleared.
    mNewDayNeedRelogin_ = true;
    // On the window manager, which outlives a change of game manager.
    if (const auto windows = UI_Manager::GetInstance()) windows->StartRoutine(OpenDateUpdateInMenu());
}

// Static, as it may outlive the facet that started it: after each wait it asks whether a manager
// exists and whether that one still wants the window.
Routine DelayedActions::OpenDateUpdateInMenu() {
    const auto stillNeeded = [] { return HasManager() && Manager<DelayedActions>().mNewDayNeedRelogin_; };
    while (true) {
        co_await Until([] { return IsMenuFree(); });
        if (!stillNeeded()) co_return;
        co_await RealSeconds(kDateUpdateDelaySeconds);
        // Asked again because a relogin may have come, or the manager gone, during the delay.
        if (!stillNeeded()) co_return;
        // The menu may have given way to a battle meanwhile: the window waits for it to come back.
        if (IsMenuFree()) {
            OpenDateUpdate();
            co_return;
        }
    }
}

void DelayedActions::OnNewDay() {
    Manager<MenuMarks>().mIsShownUpdateTips_ = false;
    Manager<GiftOffers>().mAutoPopDynamicOfferTag_ = false;
    DailyAllowances& allowances = Manager<DailyAllowances>();
    allowances.mGoldBoxOpenTimes_ = 0;
    allowances.mLegendBoxOpenTimes_ = 0;
    Manager<MenuMarks>().mPopUpUpgradePlaneUITag_ = true;
    int& blueWeapon = Manager<SessionFlags>().mBlueWeaponUpdateMaxTag_;
    // Only a 1 moves on to 2; any other value stays as it is.
    if (blueWeapon == 1) blueWeapon = 2;
    PushActionNextFrame([] {
        SaveSection(ArchiveSection::eStamina);
        SaveSection(ArchiveSection::eOtherInfo);
        bool& supplyTag = Manager<SupplyOffers>().mEquipMTSupplyTag_;
        // The mark is cleared before the section is saved, and a mark that was not set costs no
        // save.
        if (std::exchange(supplyTag, false)) SaveSection(ArchiveSection::eSupply);
    });
    Manager<AnalyticsCounters>().mEveryDayUseStamina_ = kDailyStamina;
    SaveSection(ArchiveSection::eAnalyticsCounters);
}
