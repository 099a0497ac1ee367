#pragma once

#include "engine/animation/Ease.h"
#include "framework/Prelude.h"

/// As it starts, ends the scene's loop map with a clip that slides into place, such as the lair of a boss.
class LoopMapController final : public Component {
public:
    Handle<Node> mClip_;
    Vec3 mMovePos_{0.f};
    float mMoveTime_ = 1.f;
    Ease mEaseType_ = Ease::eOutSine;

private:
    void OnStart() override;
};
