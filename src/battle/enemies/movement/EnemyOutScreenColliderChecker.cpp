/*
 * Adds up the time that an enemy spends outside the field, whose sides may slant, and moves it to
 * the middle when that exceeds the limit. One timer serves first the ignored start and then the
 * time outside, so it is zeroed in between.
 */
#include "battle/enemies/movement/EnemyOutScreenColliderChecker.h"

#include "engine/animation/tween/Tween.h"
#include "engine/core/data/Register.h"
#include "game/flow/CurrentBattle.h"

namespace {

bool IsOutside(const CurrentBattle& field, Vec3 at) {
    if (at.y < field.mMinScreenY_ || at.y > field.mMaxScreenY_) return true;
    // With a left limit of -4 at the bottom and -6 at the top, the limit halfway up is -5, so x =
    // -4.5 is still inside there.
    const float height = (at.y - field.mMinScreenY_) / (field.mMaxScreenY_ - field.mMinScreenY_);
    if (at.x < field.mMinLeftScreenX_) return at.x < Lerp(field.mMinLeftScreenX_, field.mMaxLeftScreenX_, height);
    return at.x > field.mMinRightScreenX_ && at.x > Lerp(field.mMinRightScreenX_, field.mMaxRightScreenX_, height);
}

}  // namespace

void EnemyOutScreenColliderChecker::Update() {
    if (mCheckIgnore_) {
        if (mCheckTimer_ < static_cast<float>(mIgnoreTimer_)) {
            // Frames count by the time scale: at 0.5, an ignored start of 600 lasts 1200 frames.
            mCheckTimer_ += Time::Scale();
            return;
        }
        mCheckIgnore_ = false;
        mCheckTimer_ = 0.f;
    }

    const CurrentBattle& field = Manager<CurrentBattle>();
    const Vec3 position = GetNode().Position();
    if (!IsOutside(field, position)) return;
    mCheckTimer_ += Time::Scale();
    if (mCheckTimer_ <= static_cast<float>(mCheckCount_)) return;
    mCheckTimer_ = 0.f;
    Log::Info("kpz==== EnemyOutScreenColliderChecker had checked effect");
    Tween(this).Move(GetNode(), Vec3(0.f, Lerp(field.mMinScreenY_, field.mMaxScreenY_, 0.5f), position.z), 1.f);
}

REGISTER_CLASS(EnemyOutScreenColliderChecker, Component, mCheckCount_, mIgnoreTimer_);
