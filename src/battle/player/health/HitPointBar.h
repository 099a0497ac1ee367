#pragma once

#include "framework/Prelude.h"

namespace engine {
class SpriteRenderer;
class WorldText;
}  // namespace engine

/// What the bars on a plane share: a number, a fill, and a trail that takes a second to catch up with the fill.
class HitPointBar : public Component {
public:
    // Fractions of the full width.
    float HpBarFillAmount() const;
    float TrackBarFillAmount() const;

    Handle<SpriteRenderer> mTrackBar, mHpBar;
    Handle<WorldText> mHpText;
    int curHP = 0;
    int curMaxHP = 0;

protected:
    static float WidthOf(const SpriteRenderer& sprite);
    static void SetWidth(SpriteRenderer& sprite, float width);

    void OnCreate() override;
    void ShowHp();
    void HpBarFillAmount(float fraction);
    void TrackBarFillAmount(float fraction);
    void AdvanceTrail();

    bool isHpBarReady = false;
    float curBarWidth = 0.f;
    float percent_ = 0.f;

private:
    /// Frames.
    static constexpr int trackTime_ = 60;
    int trackTimer_ = 0;
    float trackLastPercent_ = 0.f;
};
