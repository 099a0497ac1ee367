#pragma once

#include "game/flow/show/GamePause.h"

/// How the network's dialogs pause a battle and let it go on: the time scale eased to 0, or back to 1, over 0.4 s on an
/// ease-out sine.
inline void EaseNetworkPause(bool pause) {
    constexpr float kSeconds = 0.4f;
    Manager<GamePause>().PauseGame(pause, kSeconds, Ease::eOutSine);
}
