#pragma once

#include "framework/Prelude.h"
#include "ui/modes/ModeEntry.h"

/// How the endless window's start button, and its entry for gems, take the player into a run. A free entry costs
/// stamina and one of the day's entries; an entry for gems costs only the gems, whatever the stamina and the entries.
class EndlessEntry {
public:
    static constexpr int kEntryStamina = 5;
    static constexpr int kEntryGems = 50;
    static constexpr int kNoEntriesTip = 50;
    /// From the payment to the curtain, in game seconds.
    static constexpr float kWaitToBattleSeconds = 1.f;

    /// The window runs the energy window's wait.
    explicit EndlessEntry(Component& window) : mEntry_(window), mWindow_(&window) {}

    void StartEndless(bool isUseGem);
    bool IsPending() const { return mEntry_.IsPending(); }

private:
    void TcpEndlessEnterNew(bool isUseGem);
    /// Static, with the window that asked, since the server's yes may find it gone.
    static void StartChecker(Handle<Component> window, bool isUseGem);
    static void CheckToBattle(Handle<Component> window);
    static void CommitStart();

    ModeEntry mEntry_;
    Handle<Component> mWindow_;
};
