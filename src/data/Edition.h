#pragma once

#include "framework/Prelude.h"

/// Which market this build is for. A facet of GameManager, which holds nothing but these.
class Edition {
public:
    static constexpr bool IsChina = false;
    /// 1 where the law limits how many boxes may be opened in a day, and where the splash first asks for the
    /// platform sign-in and the terms. Set before the splash starts.
    static inline PerRun<int> GAME_CN{0};
};
