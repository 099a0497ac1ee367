#pragma once

#include "game/Facets.h"

namespace engine {
class CanvasGroup;
}

/// A facet of GameManager: fades the pilot-skill button while the plane flies under it.
class SkillButtonFade {
public:
    void SetSkillCanvasGroup(Handle<CanvasGroup> group) { mSkillCanvasGroup_ = group; }
    /// For each frame in which the plane is steered.
    void DoPlayerCheckSkillButtonLogic(Vec3 planePosition, float dt);

    /// In screen pixels.
    Rect mSkillButtonScreenRect_;

private:
    static constexpr float kCenterUnknownBelow = -10000.f;

    void FindButtonCenter();

    Vec2 mPlayerPos2D_{0.f};
    Vec2 mSkillButtonCenterWorldPos_{kCenterUnknownBelow - 1.f, 0.f};
    Handle<CanvasGroup> mSkillCanvasGroup_;
    float mDestSkillCanvasGroupAlpha_ = 1.f;
};
