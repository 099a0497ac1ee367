#pragma once

#include "battle/player/health/HitPointBar.h"

/// The bar of a plane's own hit points. It grows and shrinks with their maximum, within limits.
class PlayerHpbar final : public HitPointBar {
public:
    void SetPercent(int hp, int maxHp);
    /// For a new maximum.
    void ChangeBarWidth(int hp, int maxHp);
    void ChangeBarWidth(float widthStep);

    Handle<SpriteRenderer> mHpBg;

private:
    void OnCreate() override;
    void Update() override;
    /// After the plane has moved.
    void LateUpdate() override;
    /// The number hangs centred under the plane, so a plane against the field's side would show half of it: it is
    /// moved along, as little as keeps it whole inside the sides at its height.
    void KeepNumberInside();

    float originBgWidth = 0.f;
    float curBgWidth = 0.f;

    /// Frames.
    static constexpr int changeTime = 30;
    int changeTimer = 0;
    float changeWidth = 0.f;
    /// How far the number is moved from where the bar puts it, in its parent's space.
    Vec3 mNumberShift_{0.f};
};
