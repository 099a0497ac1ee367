#pragma once

#include <array>
#include "data/skills/StageSkillType.h"
#include "framework/Prelude.h"

/// What belongs to fire, ice, electricity or poison among the plane's weapons.
struct Element {
    // Null for anything else.
    static const Element* Of(int bufType);
    static const Element* OfShockWave(StageSkillType type);

    int buff;
    Color laserColor;
    // Prototypes.
    std::string_view orb, ball, lock, shockWave;
    StageSkillType shockWaveSkill;
    /// With the shock wave, the skills that each add a jump to the orb's laser.
    std::array<StageSkillType, 4> otherSkills;
};
