#pragma once

#include "data/skills/StageSkill.h"

class Player;

/// Adds wingmen, a step at a time.
class UpgradeWingmanStageSkill final : public StageSkill {
public:
    void Execute() override;

    /// The next step.
    int mCurrentWingmanIndex = 0;

private:
    /// In the proving ground the card names a wingman, which replaces the plane's.
    void SwapWingmen(Player& plane);
};
