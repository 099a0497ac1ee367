#pragma once

#include "battle/player/PlayerFacet.h"

class Executor;
struct FireNumbers;

/// A facet of Player: derives the fighting values whenever one of their inputs changes, and hands them to the weapons.
class PlayerStatistics : public PlayerFacet<PlayerStatistics> {
public:
    /// Once for each set-up: the base values, and the buffs that equipment brings.
    void InitPlayerBaseData();
    /// With `init` the plane is also made whole. Without, it gains as much as its maximum does.
    void RefreshMaxHp(bool init);
    void RefreshPlayerData(bool resetEmitter, bool setEmitterResume);
    /// The two halves of a refresh.
    void PushFireNumbers(const FireNumbers& numbers);
    void FinishRefresh(bool resetEmitter, bool setEmitterResume);
    int GetBaseMaxHp() const { return mBaseMaxHp_; }
    /// A fraction of the time between shots that is saved.
    void SetAdditionEmitSpeed(float v);

    /// False when it is there already.
    bool AddExecutor(std::shared_ptr<Executor> executor);
    void DoExecuteLogic();

    int mBaseMaxHp_ = 0;
    int mPlayerBaseAttackValue_ = 0;
    float mDodgeChanceBakVal_ = 0.f;
    /// The attack that a skill's beam was given last.
    float mAttackValue_ = 0.f;
    /// A fraction, from the skill that raises the attack with every hit taken.
    float SkillAdditionAtkChangeValue = 0.f;
    float mAdditionEmitSpeed_ = 0.f;
    /// In the order of their adding.
    std::vector<std::shared_ptr<Executor>> mExecutors;

private:
    void InitWaveStartBoost();
    void InitEquipmentBuffs();
    void PushToOwnWeapons(const FireNumbers& numbers);
    void PushToSkillWeapons(const FireNumbers& numbers);
    void PushToWorldBossWeapon();
};
