#pragma once

#include <array>
#include <string>

#include "game/Facets.h"

class HL_BattleMap;

/// A facet of GameManager: the start and the end of a battle against a home base. HomelandWaves lies between them.
class HomelandRaid : public ManagerFacet {
public:
    static void SetCurrentHomelandMode();
    void ResetHLData() { mHLDefeatStatusList_ = {}; }

    /// Brings the plane into the fight, unless it is there already.
    void HomelandModeStartGame();
    /// The main weapon's level in this battle: the highest, less the first fire limitation that is running.
    static int HomelandFireLevel();
    /// For a win, a loss and the end of the time alike.
    void DoHomelandGameOver(float delaySeconds);

    Routine DoHLBattleMapOpenDoor(int platform);
    /// Flies on to that platform from the one before.
    Routine DoHLBattleMapMove(int platform);

    /// For each platform of the base, whether its boss is beaten.
    std::array<bool, 3> mHLDefeatStatusList_{};
    /// After a test, the main menu opens the homeland's window again.
    bool IsNeedShowMainHomelandUI_ = false;
    Handle<HL_BattleMap> mHLBattleMap_;
    /// When the server let the raid or the revenge begin, Unix seconds.
    int64_t mHLStartGameTime_ = 0;
    /// The base that the raid or the revenge strikes, fixed when the server let it begin: the raid window's rows may
    /// be tapped while its battle loads, and the report names the base raided, not the row chosen since.
    std::string mHLTargetUUID_;
    /// The time of the raid on the player's own base that the revenge answers, as the raid log gives it.
    int64_t mRevengeAttackedTime_ = 0;

private:
    Routine EndRaid(float delaySeconds);

    RoutineHandle mRaidEnding_;
};
