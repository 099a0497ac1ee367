#pragma once

#include "framework/Prelude.h"

/// On a part of a cannon: turns it, a little each frame, toward the player's plane.
class HL_AimPlayer final : public Component {
public:
    /// How much of the way it turns in a second.
    float mRotateRate_ = 0.5f;
    Handle<Node> mTarget_;

private:
    void OnStart() override;
    void Update() override;
};
