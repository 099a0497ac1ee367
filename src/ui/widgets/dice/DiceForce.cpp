#include "ui/widgets/dice/DiceForce.h"

#include <algorithm>

#include "engine/core/data/Register.h"
#include "engine/core/runtime/Random.h"
#include "engine/physics/Collider3D.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/show/GameSounds.h"

namespace {

/// The ray starts this far above the die's centre and ends at it.
constexpr float kRayHeight = 0.5f;
/// A burst spins the die at most this fast, in radians per second.
constexpr float kLeastBurstSpin = 15.f;
constexpr float kMostBurstSpin = 20.f;
/// The throw is heard a while after the burst, as the die lands: the stronger, the later.
constexpr float kSoundDelayPerForce = 0.6f;
constexpr float kSoundDelayBase = 64.f;
constexpr std::string_view kThrowSound = "Sounds/UI/touzi";
/// World units of a face's offset from the centre towards the camera.
constexpr float kEdgeOn = 0.001f;

constexpr std::pair<std::string_view, int> kFaces[] = {{"Top", 1},   {"Bottom", 6}, {"Left", 4},
                                                       {"Right", 3}, {"Front", 5},  {"Behind", 2}};

}  // namespace

void DiceForce::OnStart() {
    if (mDiceObject_) mRd_ = mDiceObject_->GetComponent<Rigidbody3D>();
}

void DiceForce::Update() {
    if (!mRd_ || !mRd_->IsSleeping()) return;
    if (!mIsAssign_) {
        mDiceObjectStartPos_ = mDiceObject_->Position();
        mIsAssign_ = true;
        return;
    }
    if (!mStartThrow_) return;
    mStartThrow_ = false;
    if (mSleepingAction_) mSleepingAction_(DiceRayCast());
}

Vec3 DiceForce::RandomIn(Vec2 range) const {
    return {Random::Range(range.x, range.y), Random::Range(range.x, range.y), Random::Range(range.x, range.y)};
}

void DiceForce::DoDiceThrowLogic(Vec3 offset) {
    // A throw may come in the frame in which the die was made, before it has started: its body is taken now, or the
    // throw would never land and never be told.
    if (!mRd_ && mDiceObject_) mRd_ = mDiceObject_->GetComponent<Rigidbody3D>();
    if (!mRd_) return;
    mRd_->AddTorque(mTorque_ + RandomIn(mTorqueRandomValue_));
    if (mIflictionForceType_ != static_cast<int>(ForceType::eForce)) {
        const float extra = Random::Range(mForceRandomValue_.x, mForceRandomValue_.y);
        mRd_->SetMaxAngularVelocity(Random::Range(kLeastBurstSpin, kMostBurstSpin));
        const float burst = extra + mExplosionForce_;
        mRd_->AddExplosionForce(burst, mDiceObject_->Position() + offset, mExplosionRadius_);
        // Each axis keeps its base spin, or loses a random share of it.
        Vec3 spin = mTorque_;
        for (int axis = 0; axis < 3; ++axis) {
            const float share = Random::Range(mTorqueRandomValue_.x, mTorqueRandomValue_.y);
            spin[axis] += share * static_cast<float>(Random::Range(0, 2) - 1);
        }
        mRd_->AddTorque(spin);
        mThrowSound_.Kill();
        mThrowSound_ = Tween(this)
                           .AppendInterval(burst * kSoundDelayPerForce / (mExplosionForce_ + kSoundDelayBase))
                           .AppendCallback([] {
                               if (HasManager()) Manager<GameSounds>().PlaySoundsFramePath(kThrowSound);
                           });
    } else {
        mRd_->AddForce(mForce_ + RandomIn(mForceRandomValue_));
    }
    mStartThrow_ = true;
}

void DiceForce::ResetDiceObjectPos() {
    if (mDiceObject_) mDiceObject_->SetPosition(mDiceObjectStartPos_);
}

int DiceForce::DiceRayCast() const {
    if (!mDiceObject_) return -1;
    const Ray down{mDiceObject_->Position() + Vec3(0.f, kRayHeight, 0.f), -kUp};
    const auto hit = Physics3D::Raycast(down, kRayHeight);
    if (!hit || !hit->collider) return -1;
    const std::string& face = hit->collider->GetNode().Name();
    for (const auto& [name, value] : kFaces)
        if (face == name) return value;
    return -1;
}

void DiceForce::ShowFace(int face) {
    if (!mDiceObject_) return;
    const auto named = std::ranges::find(kFaces, face, &std::pair<std::string_view, int>::second);
    if (named == std::end(kFaces)) return;
    const Handle<Node> side = mDiceObject_->FindDescendant(named->first);
    if (!side) return;
    const Vec3 from = Normalized(side->Position() - mDiceObject_->Position());
    if (SquaredLength(from) == 0.f) return;
    const Vec3 axis = glm::cross(from, kUp);
    const float sine = glm::length(axis);
    const float cosine = glm::dot(from, kUp);
    if (sine < 1e-6f && cosine > 0.f) return;
    // Face down: a half turn about any level axis.
    const Vec3 about = sine < 1e-6f ? kRight : axis / sine;
    const Quat turn = glm::angleAxis(std::atan2(sine, cosine), about);
    mDiceObject_->SetRotation(glm::normalize(turn * mDiceObject_->Rotation()));
}

void DieFaces::OnStart() {
    if (!mDie_) mDie_ = Handle<Node>(&GetNode());
    if (HasManager()) mCamera_ = Manager<SceneRegistry>().GetRegisterGameObject("ModelCamera");
}

void DieFaces::LateUpdate() {
    if (!mDie_) return;
    // An orthographic camera sees every face from the same side: the one against its forward.
    const Vec3 towardsCamera = mCamera_ ? -mCamera_->Forward() : -kForward;
    const Vec3 centre = mDie_->Position();
    for (const auto& [name, value] : kFaces) {
        const Handle<Node> face = mDie_->FindDescendant(name);
        if (!face) continue;
        const auto picture = face->GetComponentInChildren<SpriteRenderer>();
        if (!picture) continue;
        const Vec3 outwards = face->Position() - centre;
        // A face seen edge on draws nothing; rounding must not show it.
        picture->SetEnabled(glm::dot(outwards, towardsCamera) > kEdgeOn);
    }
}

REGISTER_CLASS(DieFaces, Component, mDie_);
REGISTER_CLASS(DiceForce, Component, mDiceObject_, mTorque_, mTorqueRandomValue_, mIflictionForceType_,
               mForceRandomValue_, mForce_, mExplosionForce_, mExplosionRadius_);
