/*
 * Turns a row of the table Effect into the record that a buff is made from. The overloads that
 * take a skill or give an effector both end in the one that reads the table, so the units are
 * converted in one place.
 */
#include "game/state/stats/BuffRecords.h"

#include "data/Tables.h"
#include "data/skills/StageSkill.h"
#include "tables/Effect.h"

BufCreator BuffRecords::CreateBufCreatorFrom(int bufType, const StageSkill& skill) {
    return CreateBufCreatorFrom(bufType, skill.mLinkedEffectDataIndex_, skill.mLinkedValue1_, skill.mLinkedValue2_);
}

// A value1 of 250 becomes a change of 0.25, and a Duration cell of 150 a hold time of 1.5.
BufCreator BuffRecords::CreateBufCreatorFrom(int bufType, int index, int value1, int) {
    return {.mType_ = bufType,
            .mAttackValue_ = 1.f,
            .mAttackChangeValue_ = value1 * 0.001f,
            .mEffectHoldTime_ = Cell(tables::Effect::Duration, index) * 0.01f,
            .mEffectTriggerDamageInterval_ = Cell(tables::Effect::Interval, index) * 0.01f,
            .mExIndex_ = index};
}

BufEffector BuffRecords::CreateBufEffectorFrom(int bufType, int index, int value1, int value2) {
    return BufEffector::InitBy(CreateBufCreatorFrom(bufType, index, value1, value2));
}

BufCreator BuffRecords::CreateBufCreatorFrom(int bufType) {
    return {.mType_ = bufType,
            .mAttackValue_ = 1.f,
            .mAttackChangeValue_ = 1.f,
            .mEffectHoldTime_ = 1.f,
            .mEffectTriggerDamageInterval_ = 0.5f};
}
