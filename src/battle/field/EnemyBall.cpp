/*
 * Moves a ball by its own arithmetic. Update applies gravity and sideways damping to mMoveSpeedYA_
 * and mMoveSpeedXA_ and then moves the node; the hit and trigger handlers change only these two
 * speeds, so their effect shows at the next Update that isn't skipped. The top and the slanted
 * sides hold the ball back, while the bottom ends it. The HB_LevelUp message pays the current
 * level's score and then raises the level.
 */
#include "battle/field/EnemyBall.h"

#include "battle/bullets/BattleLayer.h"
#include "battle/objects/PooledEffect.h"
#include "engine/core/data/Register.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/modes/HitBall.h"
#include "game/flow/score/BattleScore.h"

namespace {

constexpr float kFramesPerSecond = 60.f;
constexpr float kLiftPerHit = 0.2f;
constexpr float kMostPushPerHit = 0.1f;
constexpr int kBurstPrototype = 111;

bool IsFrozen() {
    return Manager<HitBall>().mFixedBallTime_ > 0.f;
}

// Compares sizes but returns the signed value: 0.1 and -0.15 give -0.15. On a tie `other` wins.
float Faster(float own, float other) {
    return std::abs(own) > std::abs(other) ? own : other;
}

/// `side` is positive where the speed should be.
void TurnTowards(float side, float& speed) {
    if (side * speed < 0.f) speed = -speed;
}

}  // namespace

void EnemyBall::OnStart() {
    mLv_ = 0;
    UI_Manager::Listen(this, "HB_LevelUp", [this](const std::string&) {
        // The score comes first, so that the ball is paid for the level it has just survived; the
        // other way round, the score of level 0 would be skipped.
        AddScore();
        LevelUp();
    });
}

void EnemyBall::OnDestroy() {
    // The count drops here and not in DoDeadLogic, because a ball can also be destroyed without
    // falling out.
    if (HasManager()) --Manager<HitBall>().mHB_CurrentBallCount_;
}

void EnemyBall::Update() {
    // Gravity goes by frames, so without the last test a ball would gather speed while the game is paused.
    if (IsDead() || IsFrozen() || Time::Delta() == 0.f) return;
    const float fastestFall = mMoveSpeedYMinV_ * Manager<HitBall>().mBallDropSpeedRate_;
    // The upper limit also cuts what hits have added: 0.15 + 0.2 - 0.01 = 0.34 becomes 0.2 by
    // default. A drop rate of 1.5 moves the lower limit from -0.2 to -0.3.
    mMoveSpeedYA_ = std::max(fastestFall, std::min(mMoveSpeedYA_ + mMoveSpeedYAChangedVal_, mMoveSpeedYMaxV_));
    mMoveSpeedXA_ -= mMoveSpeedXA_ * mXAChangeFactor_;
    mMoveSpeed_ = {mMoveSpeedXA_, mMoveSpeedYA_, mMoveSpeed_.z};

    // At 30 updates a second this is 2, so a given speed covers the same distance in a second at
    // any frame rate.
    const float frames = Time::Delta() * kFramesPerSecond;
    Spin(frames);
    const Vec3 next = GetNode().Position() + mMoveSpeed_ * frames;
    // Tested before KeptOnScreen, which has no lower limit. The step that falls out is not
    // applied.
    if (next.y < Manager<CurrentBattle>().mMinScreenY_ + mOutScreenCheckThreshold_) return DoDeadLogic();
    GetNode().SetPosition(KeptOnScreen(next));
}

void EnemyBall::Spin(float frames) {
    const Vec3 axis(mMoveSpeed_.y, mMoveSpeed_.x, mMoveSpeed_.z);
    // A ball at rest has no axis, and normalizing a zero vector would put NaN into the rotation.
    if (glm::dot(axis, axis) < std::numeric_limits<float>::min()) return;
    const Quat turn = glm::angleAxis(glm::radians(mRotationSpeed_ * frames), glm::normalize(axis));
    GetNode().SetRotation(glm::normalize(turn * GetNode().Rotation()));
}

// The height comes after the cut at the top because the side limits depend on it. Suppose the left
// edge runs from -2 at the bottom to -3 at the top, with a margin of 0.1: halfway up the edge is
// -2.5 and the limit -2.3, so x = -2.6 moves to -2.3 while x = -2 stays.
Vec3 EnemyBall::KeptOnScreen(Vec3 point) const {
    const CurrentBattle& screen = Manager<CurrentBattle>();
    const float margin = mOutScreenCheckThreshold_;
    point.y = std::min(point.y, screen.mMaxScreenY_ - margin);
    const float height = (point.y - screen.mMinScreenY_) / (screen.mMaxScreenY_ - screen.mMinScreenY_);
    if (point.x < screen.mMinLeftScreenX_ + margin) {
        point.x = std::max(point.x, std::lerp(screen.mMinLeftScreenX_, screen.mMaxLeftScreenX_, height) + 2 * margin);
    } else if (point.x > screen.mMinRightScreenX_ - margin) {
        point.x = std::min(point.x, std::lerp(screen.mMinRightScreenX_, screen.mMaxRightScreenX_, height) - 2 * margin);
    }
    return point;
}

void EnemyBall::DoBeAttackLogic(Handle<AttackerAndAttackable> data) {
    // Hits on a frozen ball are dropped, not saved up.
    if (IsFrozen()) return;
    const float offCentre = GetNode().Position().x - data->GetNode().Position().x;
    // An attacker 0.03 to the left pushes by 0.03 to the right; from 0.1 on, the push stays at
    // 0.1.
    mMoveSpeedXA_ += std::clamp(offCentre, -kMostPushPerHit, kMostPushPerHit);
    mMoveSpeedYA_ += kLiftPerHit;
}

void EnemyBall::OnTriggerEnter(Collider2D& other) {
    const int layer = other.GetNode().Layer();
    if (layer == BattleLayer::eScreenColliderL || layer == BattleLayer::eScreenColliderR) {
        mMoveSpeedXA_ = -mMoveSpeedXA_;
    } else if (const auto ball = layer == BattleLayer::eBall ? other.GetNode().GetComponent<EnemyBall>() : nullptr) {
        // Each axis is settled separately: 0.1 against -0.15 gives -0.12. MoveAwayFrom then
        // corrects the signs by where the balls lie.
        mMoveSpeedXA_ = mBallColliderChangeVal_ * Faster(mMoveSpeedXA_, ball->mMoveSpeedXA_);
        mMoveSpeedYA_ = mBallColliderChangeVal_ * Faster(mMoveSpeedYA_, ball->mMoveSpeedYA_);
        MoveAwayFrom(other.GetNode());
    }
}

// Sets the direction instead of flipping it as OnTriggerEnter does, so repeated calls during one
// contact can't send the ball back and forth.
void EnemyBall::OnTriggerStay(Collider2D& other) {
    switch (other.GetNode().Layer()) {
        case BattleLayer::eBall:
            return MoveAwayFrom(other.GetNode());
        case BattleLayer::eScreenColliderL:
            return TurnTowards(1.f, mMoveSpeedXA_);
        case BattleLayer::eScreenColliderR:
            return TurnTowards(-1.f, mMoveSpeedXA_);
        default:
            return;
    }
}

void EnemyBall::MoveAwayFrom(const Node& other) {
    const Vec3 away = GetNode().Position() - other.Position();
    TurnTowards(away.x, mMoveSpeedXA_);
    TurnTowards(away.y, mMoveSpeedYA_);
}

bool EnemyBall::IsListedLevel() const {
    // The level needs an entry in both lists, as it indexes each of them.
    return mLv_ >= 0 && mLv_ < std::ssize(mColorList_) && mLv_ < std::ssize(mScoreList_);
}

void EnemyBall::AddScore() {
    if (!IsListedLevel()) return;
    const int score = mScoreList_[mLv_];
    Manager<HitBall>().mHB_ScoreFromBall_ += score;
    Manager<BattleScore>().AddLevelScore(score);
    HitBall::ShowHitBallScoreText(GetNode(), score);
    UI_Manager::Refresh("RefreshScore");
}

void EnemyBall::LevelUp() {
    if (mLv_ + 1 < std::max(std::ssize(mColorList_), std::ssize(mScoreList_))) ++mLv_;
    RefreshColor();
}

void EnemyBall::RefreshColor() {
    if (!IsListedLevel()) return;
    for (const Handle<ParticleSystem>& particles : mNeedChangeColorPS_) particles->color = mColorList_[mLv_];
}

void EnemyBall::DoDeadLogic() {
    // Marked dead first, so that an Update which still comes finds IsDead and does nothing.
    SetDead(true);
    PooledEffect::Place(PooledEffect::Prototype(kBurstPrototype), GetNode().Position());
    GetNode().Destroy();
}

REGISTER_CLASS(EnemyBall, AttackerAndAttackable, mMoveSpeedYAChangedVal_, mMoveSpeedYMaxV_, mMoveSpeedYMinV_,
               mXAChangeFactor_, mOutScreenCheckThreshold_, mBallColliderChangeVal_, mRotationSpeed_,
               mNeedChangeColorPS_, mColorList_, mScoreList_);
