#pragma once

#include "data/stages/StageTypes.h"

enum class GameState {
    /// In the menus.
    eNormal = 0,
    /// A battle is chosen, and the loading scene is to start it.
    eReadyPlay = 1,
    ePlaying = 2,
    ePlayingNotControl = 3,
    eEndPlay = 4,
    eGoToSplash = 5,
};

enum class PlayerFightStatus {
    eNone = 0,
    /// Between waves.
    eFree = 1,
    eFighting = 2,
    eFightEnd = 3,
};

/// Where the pilot-skill button is shown.
enum class PilotSkillMode { eStayScreen = 0, eFollowPlayer = 1 };

/// Whether the plane flies to the finger, or moves as the finger moves.
enum class PlayerControlMode { eFollowFinger = 0, eOffsetFinger = 1 };
