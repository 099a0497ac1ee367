#pragma once

#include "game/Facets.h"

/// A facet of GameManager: which market this build is for.
class Edition {
public:
    static constexpr bool IsChina = false;
    /// 1 where the law limits how many boxes may be opened in a day, and where the splash first asks for the
    /// platform sign-in and the terms. Set before the splash starts.
    static inline PerRun<int> GAME_CN{0};
};
