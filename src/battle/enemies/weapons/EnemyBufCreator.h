#pragma once

#include "battle/bullets/hits/Buffs.h"
#include "framework/Prelude.h"

/// A buff that an enemy's bullets inflict.
struct EnemyBufData {
    BufCreator CreatorFor(float attack) const;

    int mBufType_ = BufType::eNone;
    float mEffectHoldTime_ = 0.f;
    /// Its strength, as a share of the attack.
    float mAttackChangeValue_ = 0.f;
    float mEffectTriggerDamageInterval_ = 0.f;
};

/// Gives a buff to the emitter or the group on its node, or buffs to chosen emitters of that group.
class EnemyBufCreator final : public Component, public EnemyBufData {
public:
    struct BulletEmitterGroupBufCreatorData : EnemyBufData {
        int mEmitterIndex_ = 0;
    };

    bool IsExistBulletEmitterGroupCom() const;

    /// The list counts, and not the component's own buff.
    bool mUsedInBulletEmitterGroup_ = false;
    std::vector<BulletEmitterGroupBufCreatorData> mBulletEmitterGroupBufCreatorDatas_;

private:
    void OnStart() override;
};
