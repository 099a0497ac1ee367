#pragma once

#include "framework/Prelude.h"

/// Places a battle object at a fraction of the play field's height and, at that height, of its width: the field is
/// wider at the top than at the bottom.
class ScreenPositionSetter final : public Component {
public:
    void SetScreenPosition();

private:
    friend Reflect<ScreenPositionSetter>;

    void OnStart() override;

    /// 0 the bottom, 1 the top.
    float mDestinationYPercent = 0.f;
    /// 0 the left edge, 1 the right one.
    float mDestinationXPercent = 0.f;
    /// Seconds of game time before it is placed.
    float mDelayTime_ = 0.f;
};
