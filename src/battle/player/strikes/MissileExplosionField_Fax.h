#pragma once

#include "framework/Prelude.h"

/// Sizes the burst of a blast missile by the reach that equipment adds to the skill.
class MissileExplosionField_Fax final : public Component {
public:
    float OriginScale = 1.5f;

private:
    void OnCreate() override;
};
