/*
 * Fixes one logging switch at compile time, so changing it needs a rebuild.
 */
#pragma once

/// The framework's build-time switches.
class GlobleConfig {
public:
    static constexpr bool DEFAULT_SHOW_GAME_PROTOTYPEACTION_INIT_LOG = false;

    static constexpr bool IsShowGameProtoTypeActionInitLog() { return DEFAULT_SHOW_GAME_PROTOTYPEACTION_INIT_LOG; }
};
