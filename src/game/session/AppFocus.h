#pragma once

#include <functional>

#include "game/Facets.h"

/// A facet of GameManager: what the game does when the window loses or regains the focus, and when it quits.
///
/// A desktop window that loses the focus drops the game server's connection. Back within "lostFocusCheckTime"
/// minutes, a remote value or else 60, it reconnects; after longer it starts again at the splash.
class AppFocus {
public:
    /// Minutes away after which the game goes back to the splash, unless the remote value says otherwise.
    static constexpr double kDefaultLostFocusMinutes = 60;

    void OnApplicationFocus(bool focused);
    /// The system pausing the game saves it.
    static void OnApplicationPause(bool paused);
    /// Saves, and only then marks the game as quitting: the clock reads 0 from then on.
    static void OnApplicationQuit();

    /// An advertisement is on screen; its windows set this while they show one.
    static bool IsADShowing() { return *mIsAdShowing; }
    static void IsADShowing(bool showing) { mIsAdShowing = showing; }
    /// Runs the action once the advertisement is closed: at once, as the platform answers only then.
    static void PushADCloseAction(const std::function<void()>& action);
    /// Runs the action once no advertisement is showing.
    static Routine DoADCloseAction(std::function<void()> action);

    /// Local time in milliseconds when the focus went.
    int64_t mLostFocusTime_ = 0;

private:
    static inline PerRun<bool> mIsAdShowing;

    static void OnFocusLost();
    void OnFocusBack() const;
    static void ReconnectAfterShortAbsence();
};
