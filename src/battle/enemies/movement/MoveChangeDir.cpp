#include "battle/enemies/movement/MoveChangeDir.h"

#include "battle/bullets/Aim.h"
#include "engine/core/data/Register.h"

void MoveChangeDir::TurnNose(Node& node, Vec3 direction, float rate) {
    Vec3 angles = node.Euler();
    angles.z = Aim::Turn(angles.z, std::atan2(direction.y, direction.x) * kRadToDeg + 90.f, rate * Time::Delta());
    node.SetEuler(angles);
}

void MoveChangeDir::Update() {
    if (Time::Delta() <= 0.f) return;
    const Vec3 position = GetNode().Position();
    if (mLastPos_ != Vec3(0.f) && mLastPos_ != position) TurnNose(GetNode(), position - mLastPos_, mChangeRate_);
    mLastPos_ = position;
}

REGISTER_CLASS(MoveChangeDir, Component, mChangeRate_);
