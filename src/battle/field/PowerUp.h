#pragma once

#include "engine/animation/tween/Tween.h"
#include "framework/Prelude.h"

namespace engine {
class WorldText;
}

/// A floating figure that counts the player's power from its old value to its new one, each time it is enabled.
class PowerUp final : public Component {
public:
    int mStartScore_ = 0;
    int mEndScore_ = 0;

private:
    friend Reflect<PowerUp>;

    void OnEnable() override;
    Tween Fade(float from, float to);

    Handle<WorldText> mText_;
    Handle<SpriteRenderer> mIconSR_;
    Handle<SpriteRenderer> mBackSR_;
    /// The seconds of the count and of each fade, and those for which the result stands.
    float mTime_ = 0.5f;
    float mShowTime_ = 1.f;
    Tween mSequence_;
};
