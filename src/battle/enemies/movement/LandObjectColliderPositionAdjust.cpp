/*
 * Projects the node's position through the main camera in each frame, and sets the colliders there
 * with the offsets they had at the start.
 */
#include "battle/enemies/movement/LandObjectColliderPositionAdjust.h"

#include "engine/core/data/Register.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"

namespace {

Vec2 Apparent(Vec3 point) {
    const Handle<Camera> camera = Camera::Main();
    if (!camera) return point;
    const Vec3 eye = camera->GetNode().Position();
    // With the eye at (0, 0, -10), the point (3, 2, 5) gives 10 * (3, 2) / 15, about (2, 1.33),
    // and a point at z = 0 stays put.
    return std::abs(eye.z) * Vec2(point - eye) / (point.z - eye.z);
}

}  // namespace

float LandObjectColliderPositionAdjust::GetLandObjectOffectInYAxis(Vec3 point) {
    return Apparent(point).y - point.y;
}

void LandObjectColliderPositionAdjust::OnStart() {
    // Measured once, before Update moves a collider; measured later, the shift would be counted
    // twice.
    for (const Handle<Collider2D>& collider : mColliders_) {
        if (collider) mColliderLocalPosDic_[collider] = collider->GetNode().Position() - GetNode().Position();
    }
}

void LandObjectColliderPositionAdjust::Update() {
    const Vec3 position = GetNode().Position();
    const Vec3 seen(Apparent(position), position.z);
    for (const auto& [collider, offset] : mColliderLocalPosDic_) {
        if (collider) collider->GetNode().SetPosition(seen + offset);
    }
}

REGISTER_CLASS(LandObjectColliderPositionAdjust, Component, mColliders_);
