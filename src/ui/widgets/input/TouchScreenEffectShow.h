#pragma once

#include "framework/Prelude.h"

/// Puts a pooled touch effect where each new touch meets the scene's touch layer, seen from the main camera.
class TouchScreenEffectShow final : public Component {
public:
    Handle<Node> mEffectObject;

private:
    void OnStart() override { mShowObj_ = static_cast<bool>(mEffectObject); }
    void Update() override;

    bool mShowObj_ = false;
};
