/*
 * On start, turns buff settings into creators and hands them to emitters on the component's own
 * node. Without the list flag, one buff goes to a single target. With it, each list entry goes to
 * the emitter at its index, and a node without a group gets nothing.
 */
#include "battle/enemies/weapons/EnemyBufCreator.h"

#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "engine/core/data/Register.h"

// An attack of 200 and a share of 0.3 give a strength of 60; the bare share is passed along too.
BufCreator EnemyBufData::CreatorFor(float attack) const {
    return {mBufType_, attack * mAttackChangeValue_, mAttackChangeValue_, mEffectHoldTime_,
            mEffectTriggerDamageInterval_};
}

bool EnemyBufCreator::IsExistBulletEmitterGroupCom() const {
    return static_cast<bool>(GetComponent<BulletEmitterGroup>());
}

void EnemyBufCreator::OnStart() {
    const Handle<BulletEmitterGroup> group = GetComponent<BulletEmitterGroup>();
    if (!mUsedInBulletEmitterGroup_) {
        // An emitter on the node takes precedence over a group.
        Handle<AttackerAndAttackable> target = GetComponent<BulletEmitter>();
        if (!target) target = group;
        if (target && mBufType_ != BufType::eNone) target->AddBufCreatorByType(CreatorFor(target->GetAttackValue()));
    } else if (IsExistBulletEmitterGroupCom()) {
        for (const BulletEmitterGroupBufCreatorData& buff : mBulletEmitterGroupBufCreatorDatas_) {
            const Handle<BulletEmitter> emitter = group->GetEmitterByIndex(buff.mEmitterIndex_);
            if (!emitter || buff.mBufType_ == BufType::eNone) continue;
            // The strength comes from the group's attack here, not the emitter's.
            emitter->AddBufCreatorByType(buff.CreatorFor(group->GetAttackValue()));
        }
    }
}

REGISTER_RECORD(EnemyBufCreator::BulletEmitterGroupBufCreatorData, mEmitterIndex_, mBufType_, mEffectHoldTime_,
                mAttackChangeValue_, mEffectTriggerDamageInterval_);
REGISTER_CLASS(EnemyBufCreator, Component, mUsedInBulletEmitterGroup_, mBufType_, mEffectHoldTime_, mAttackChangeValue_,
               mEffectTriggerDamageInterval_, mBulletEmitterGroupBufCreatorDatas_);
