/*
 * Passes hits on to the target, and keeps an end time for each buff kind to hold field lasers
 * back.
 */
#include "battle/bullets/hits/BeAttackTrigger.h"

#include "engine/core/data/Register.h"

namespace {

constexpr double kFieldLaserCooldown = 1.2;
/// A cooldown with less than this left counts as over.
constexpr double kFieldLaserGrace = 0.1;

}  // namespace

void BeAttackTrigger::BeAttack(Handle<AttackerAndAttackable> data) {
    if (mTaget_) mTaget_->DoBeAttackLogic(data);
}

void BeAttackTrigger::AddFieldLaerTimer(int bufType) {
    mFieldLaserTimeDic.Set(bufType, Time::Now() + kFieldLaserCooldown);
}

// A cooldown begun at 10 ends at 11.2, so this turns true just after 11.1. A kind without an entry
// is free.
bool BeAttackTrigger::IsFieldLaerTimerVaild(int bufType) const {
    return !mFieldLaserTimeDic.Has(bufType) || mFieldLaserTimeDic.At(bufType) - Time::Now() < kFieldLaserGrace;
}

REGISTER_CLASS(BeAttackTrigger, Component, mTaget_, mIgnoreTriggerEffect_);
REGISTER_CLASS(BeAttackTriggerBullet, BeAttackTrigger);
