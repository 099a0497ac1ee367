#pragma once

#include "game/Facets.h"

/// A facet of GameManager: switches and marks that one feature sets for another.
class SessionFlags {
public:
    /// The player's actions go to the game server rather than being worked out here.
    static inline PerRun<bool> IsUseTcp{true};
    static inline PerRun<bool> ApplicationIsQuit;
    /// Cleared when the server demands an update: the game may not be played until then.
    static inline PerRun<bool> IsCanPlay{true};
    /// The server has said that it is stopped, or has not answered yet; start-up waits.
    static inline PerRun<bool> sIsStopServer_;
    /// Offers every stage gift pack in battle, however far the player has come.
    static inline PerRun<bool> isOpenChapterGift;
    /// The return to the splash asks for the old state to be torn down first.
    static inline PerRun<bool> sDoReInitLogic_;
    /// The splash's sequence starts without waiting for the start button of the sign-in screen.
    static inline PerRun<bool> sDoPreloadLogicDirect_;
    /// 1 while the task window's stamina comes through the HTTP back end, which grants it by itself.
    static constexpr int USE_BACKEND = 1;

    // Remote settings: beginners see damage numbers, and pictures come in their English style.
    bool mBattleNumDeafaultShowTag_ = false;
    bool mStyleTag_ = false;

    /// Until the first change of scene from the main menu: the menu is reached for the first time in this run, not on
    /// the way back from a battle.
    bool mFirstGoToMainMenuTag = true;
    /// The offer of a plane to a beginner is open.
    bool IsTurialPlaneGiftExist = false;
    /// The red dot of the equipment recast may show.
    bool IsShowRecastMark = true;
    /// The free chests must be built anew from their stacks.
    bool IsChestItemDirty = true;
    /// 1 on the day on which a blue weapon reaches its highest level, and 2 after it.
    int mBlueWeaponUpdateMaxTag_ = 0;
    /// The notice that stamina is full has been dealt with once; it never is again while the manager lives.
    bool mStaminaRecoverControl = false;
};
