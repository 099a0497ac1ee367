#pragma once

/// A facet of GameManager: which market this build is for.
class Edition {
public:
    static constexpr bool IsChina = false;
    /// 1 where the law limits how many boxes may be opened in a day.
    static constexpr int GAME_CN = 0;
};
