#pragma once

#include <vector>

#include "engine/animation/tween/Tween.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "framework/Prelude.h"

// A looping sequence of tweens that runs while its node is enabled, and puts back the look that the node had before
// when it is disabled. Every step's delay is waited at the start of the whole sequence, before the first step: the
// delays add up there, whichever step they belong to.

/// Fades a sprite's alpha through the steps.
class SpriteFade final : public Component {
public:
    struct FadeData {
        float to_ = 1.f;
        float duration_ = 0.f;
        float delay_ = 0.f;
    };

    Handle<SpriteRenderer> mSpriteRender_;
    Tween mSeq_;
    std::vector<FadeData> mFadeDatas_;
    /// The tweens' loop count: -1 repeats for ever.
    int mLoopTime_ = -1;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Tints a sprite through the steps.
class SpriteTint final : public Component {
public:
    struct ColorData {
        Color toColor_ = kWhite;
        float duration_ = 0.f;
        float delay_ = 0.f;
    };

    /// Black without a sprite.
    Color CurColor() const;
    void CurColor(Color color);

    Handle<SpriteRenderer> mSpriteRender_;
    Tween mRunningSeq_;
    std::vector<ColorData> mColorDatas_;
    int mLoopTime_ = -1;
    Color mOriginColor_ = kWhite;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Scales the node through the steps, each on the axes of its mask.
class TransformScale final : public Component {
public:
    enum EffectFlag { kX = 1, kY = 2, kZ = 4, kAll = 7 };

    struct ScaleData {
        Vec3 scaleTo_{1.f};
        float duration_ = 0.f;
        float delay_ = 0.f;
        int mask_ = kAll;
    };

    Handle<Node> mTransform_;
    Vec3 mOriginScale_{1.f};
    Tween mSeq_;
    std::vector<ScaleData> mScaleDataLists_;
    int mLoopTime_ = -1;
    /// Goals are taken as they are, not as factors of the scale that the node had.
    bool mUseUnScale_ = false;

private:
    void OnEnable() override;
    void OnDisable() override;
};
