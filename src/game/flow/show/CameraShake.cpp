/*
 * Runs shakes as tweens on the main camera, at once or after a delay, and puts the camera back to
 * a fixed pose when one completes. ShakeCamera clears the list of running shakes, and StartShake
 * fills it.
 */
#include "game/flow/show/CameraShake.h"

#include "engine/render/Camera.h"

namespace {

constexpr ShakeOptions kJolts{.vibrato = 20, .randomness = 90.f, .fadeOut = true};
constexpr Vec3 kFlatPosition{0.f, 2.113f, -5.64f};
constexpr Vec3 kTiltedPosition{0.f, -0.1f, -5.64f};
constexpr Vec3 kTilt{-20.f, 0.f, 0.f};

}  // namespace

void CameraShake::ShakeCamera(float duration, Vec3 strength, float rotation, float delay) {
    // Killing only marks a tween, so the list keeps its room for the next kill's shake.
    for (const Tween& shake : mShakes_) shake.Kill();
    mShakes_.clear();
    if (delay <= 0.f) return StartShake(duration, strength, rotation);
    // A delayed shake joins the list only when it starts, so a later call does not cancel it and
    // two may overlap.
    Host().CallAfter(Seconds(delay), [=, this] { StartShake(duration, strength, rotation); });
}

void CameraShake::ResetMainCameraPositionAndRotation() {
    const Handle<Camera> camera = Camera::Main();
    if (!camera) return;
    // The pose is absolute and depends on the projection, so no offset of a shake can add up over
    // time.
    camera->GetNode().SetPosition(camera->orthographic ? kFlatPosition : kTiltedPosition);
    camera->GetNode().SetEuler(camera->orthographic ? Vec3(0.f) : kTilt);
}

void CameraShake::StartShake(float duration, Vec3 strength, float rotation) {
    const Handle<Camera> camera = Camera::Main();
    if (!camera) return;
    const Component* owner = &Host();
    // Finished shakes are dropped here, or the list would grow with each start.
    std::erase_if(mShakes_, [](const Tween& shake) { return !shake.IsActive(); });
    mShakes_.push_back(Tween(owner)
                           .ShakePositionAndRotation(camera->GetNode(), strength, Vec3(rotation), duration, kJolts)
                           .OnComplete([this] { ResetMainCameraPositionAndRotation(); })
                           .SetId(DT_ACTION_CameraShake));
}
