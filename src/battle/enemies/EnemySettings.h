#pragma once

#include "battle/bullets/hits/Buffs.h"
#include "framework/Prelude.h"

class Enemy;

/// What a prefab, a wave or a map piece chooses for an Enemy.
struct EnemySettings {
    enum EnemyActiveType {
        /// Warps in after its delay.
        eNormal = 0,
        /// Hidden until it drifts into an ActiveEnemyZone.
        eActiveZone = 1,
        /// Warps in harmless, and waits for a timeline's switches.
        eAfterParticleByTimeLine = 2,
        eDirect = 3,
        eDirectWithAI = 4,
    };

    EnemyActiveType mEnemyActiveType_ = eNormal;
    /// The parent that it takes when a zone wakes it.
    Handle<Node> mEnemyActiveAddNode_;

    int mHpAdjustPercent_ = 100;
    int mAtkAdjustPercent_ = 100;
    /// Above 0, it replaces the table's score.
    int mOverrideScore_ = 0;
    /// Values of BufType.
    std::vector<int> mDebufIgnoreList_;
    bool mCanBeOntHitKill_ = true;
    bool mDefendEnemyColliderEffect_ = true;

    /// Below this height it is taken away, without a death.
    bool mCheckYPosDestory_ = false;
    bool mCheckYPosDestoryClearCombo_ = false;
    float mCheckYPos_ = 0.f;

    // Rewards.
    bool mIsUseDoDropLogic_ = true;
    bool mGoldDropPossible_ = true;
    /// 0 leaves the number of coins to the stage.
    int mGoldControlDropCount_ = 0;
    int mGoldControlDropRandomCount_ = 0;
    /// Above 0, it glows and leaves a skill.
    int mDropExpCount_ = 0;
    bool mPilotSkillEnergyDropPossible_ = true;
    bool mCheckStageSkill_ = true;

    // Death.
    bool mCanShowFallOffEffect_ = true;
    bool mAddBoomMark_ = false;
    float mBoomMarkSize_ = 1.f;
    Handle<Node> mDeadReplaceShowObject_;
    std::vector<Handle<Enemy>> mDeadLinkPartEnemyList_;

    // A boss's death.
    bool mForceKillOtherEnemy_ = false;
    bool mShowShakeEffectWhenBossDead_ = true;
    bool mShowBossDeadAnimation_ = false;
    int mBossDeadAnimationIndex_ = 0;
    bool mCallReadyInitNextScrollMapOrEndScrollMap_ = false;

    /// Scenery that can be shot: it plays a state as it dies, and counts as no kill.
    bool mIsSceneCanDestoryObject_ = false;
    std::string mSceneCanDestoryObjectDeadChangeAniStateName_;
    float mSceneCanDestoryObjectDelayDestoryTime_ = 0.f;
};
