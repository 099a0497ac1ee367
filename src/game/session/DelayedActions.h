#pragma once

#include <functional>

#include "engine/core/runtime/Routine.h"
#include "game/Facets.h"

/// A facet of GameManager: actions that run later, unless the manager is gone by then. An empty action does nothing.
///
/// Count-down events go by name: registering a name again replaces its time and action, and the old action never
/// runs. They move in whole seconds of unscaled time, once a frame, and each due action runs on the next frame.
class DelayedActions : public ManagerFacet {
public:
    RoutineHandle PushActionNextFrame(std::function<void()> action);
    /// After that many frames; with none, at once and before it returns.
    RoutineHandle PushActionDelayFrame(std::function<void()> action, int frames);
    /// After that many seconds of real time, whatever the time scale.
    RoutineHandle PushActionDelaySeconds(std::function<void()> action, float seconds);
    /// After that many seconds of game time, which stands still at a time scale of 0.
    RoutineHandle PushActionDelayGameSeconds(std::function<void()> action, float seconds);
    /// By real time, under a name by which it can be stopped before it runs.
    void PushActionDelaySeconds(const std::string& key, std::function<void()> action, float seconds);
    void StopDelayActionByName(const std::string& key);

    /// Fires that many milliseconds from now. An empty name or action is ignored.
    void RegisterDelayEvent(const std::string& name, int64_t millis, std::function<void()> action);
    /// Fires 5 s after that server time, in milliseconds. When that is past already, the name is dropped instead.
    void RegisterTimeEvent(const std::string& name, int64_t serverMillis, std::function<void()> action);
    void ClearDelayEvent();
    /// Takes that many milliseconds off every count-down, and fires nothing. The focus does not call it, so that
    /// count-downs stand still in the background.
    void UpdateRegisterTimeCountDownTimesWhenLostFoucs(int64_t millis);
    /// The new day's event, 5 s after the server's end of the day.
    void RegisterNewDayTimeEvent();
    /// The daily reset of the counts and marks that the archive keeps.
    void OnNewDay();
    /// The new day's window waits for the menu, free of any lesson, and opens 2 s after it is, unless a relogin has
    /// come first.
    void AwaitMenuForNewDay();
    bool HasDelayEvent(const std::string& name) const { return mRegisterTimeCountDownTimes.contains(name); }

    /// Server times are announced this late, so that the server has moved on when the client asks it again.
    static constexpr int64_t kTimeEventLateMillis = 5000;

    /// Milliseconds left, and the action, of each count-down event.
    OrderedMap<std::string, int64_t> mRegisterTimeCountDownTimes;
    OrderedMap<std::string, std::function<void()>> mRegisterTimeContDownEvents;

    /// The named actions that still wait.
    OrderedMap<std::string, RoutineHandle> mRunningDelayActions;

    /// A new day began while the menu was not open; the menu then asks to log in again.
    bool mNewDayNeedRelogin_ = false;

protected:
    /// Once a frame.
    void DoRegisterCountDownEventUpdate();

private:
    static Routine NextFrameAction(std::function<void()> action);
    static Routine DelayFrameAction(std::function<void()> action, int frames);
    static Routine DelaySecondsAction(std::function<void()> action, float seconds);
    static Routine DelaySecondsActionByTimeScale(std::function<void()> action, float seconds);
    Routine DelaySecondsActionByName(std::string key, std::function<void()> action, float seconds);
    static Routine GuardedNextFrameAction(std::function<void()> action);
    /// What "NewDayComing" does: the day's allowances, and the window that asks to start the day afresh.
    void OnNewDayComing();
    static Routine OpenDateUpdateInMenu();

    /// Unscaled seconds since the last whole-second step.
    float mRegisterTimeContDownIntervalVar = 0.f;
};
