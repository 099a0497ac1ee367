/*
 * Moves a canvas group's alpha step by step towards faint or opaque, depending on how near the
 * plane is to the point where the button's centre falls in the world.
 */
#include "game/flow/show/SkillButtonFade.h"

#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/CanvasGroup.h"

namespace {

constexpr LayerBits kPlayPlane = 1 << 8;
constexpr float kRayLength = 10000.f;
// Squared, so the button fades within about 0.35 units of its centre.
constexpr float kCoveredSquaredDistance = 0.12f;
constexpr float kFadedAlpha = 0.15f;
constexpr float kFadeSpeed = 10.f;

}  // namespace

void SkillButtonFade::DoPlayerCheckSkillButtonLogic(Vec3 planePosition, float dt) {
    mPlayerPos2D_ = planePosition;
    if (!mSkillCanvasGroup_) return;
    // Tried again until a ray hits; before that, the far-off start value keeps the plane from
    // counting as under the button.
    if (mSkillButtonCenterWorldPos_.x < kCenterUnknownBelow) FindButtonCenter();

    const bool coversPlane = SquaredLength(mPlayerPos2D_ - mSkillButtonCenterWorldPos_) <= kCoveredSquaredDistance;
    // Covered at alpha 1 with a dt of 0.02, the step is 0.2 and the new alpha 0.83.
    const float alpha = Lerp(mDestSkillCanvasGroupAlpha_, coversPlane ? kFadedAlpha : 1.f, dt * kFadeSpeed);
    if (alpha < kFadedAlpha || alpha >= 1.f) return;
    mDestSkillCanvasGroupAlpha_ = alpha;
    mSkillCanvasGroup_->SetAlpha(alpha);
}

void SkillButtonFade::FindButtonCenter() {
    const Handle<Camera> camera = Camera::Main();
    if (!camera) return;
    const Ray ray = camera->ScreenToRay(mSkillButtonScreenRect_.Center());
    if (const auto hit = Physics3D::Raycast(ray, kRayLength, kPlayPlane)) mSkillButtonCenterWorldPos_ = hit->point;
}
