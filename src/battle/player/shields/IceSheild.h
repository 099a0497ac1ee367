#pragma once

#include "battle/bullets/hits/AttackerAndAttackable.h"
#include "battle/player/shields/ShieldLook.h"

/// Takes one hit for the plane, and bursts. It is raised again with each wave of an endless battle.
class IceSheild final : public AttackerAndAttackable, public ShieldLook {
public:
    void ResetSheild();
    /// Also releases the plane's ice shock wave.
    void HideSheild();
    bool IsSheildActive() const { return IsActive; }

private:
    void OnCreate() override;

    bool IsActive = true;
};
