#pragma once

#include "game/Facets.h"

/// A facet of GameManager: the red dots of the timed features, worked out from the player's model and the clock each
/// time they are read, and the few that windows set for one another.
class RedDotMarks {
public:
    bool IsShowGemWheelMark() const;
    bool IsShowLuckyChestMark() const;
    bool IsShowDiceMark() const;
    /// A task tier of the forging event that is reached and not claimed, or a finished piece whose last chest is
    /// not claimed.
    bool IsShowForgingMark() const;
    bool IsShowGemCarnivalMark() const;
    bool IsShowProvingGroundMark() const;
    bool IsShowExpeditionMark() const;

    // Set by the windows that own them.
    bool IsShowTimingLoginMark = false;
    bool IsShowNewComerMark = false;
    bool IsShowTotalPayMark = false;
};
