#pragma once

#include <string>
#include <vector>

#include "framework/Prelude.h"

class AttackerAndAttackable;
class Enemy;

/// The root of a wave: counts its enemies, notices when it is cleared, tells the battle, and removes itself.
class WaveController final : public Component {
public:
    using OnWaveFinshDelegate = Event<>;

    /// Lists the direct children that can be attacked. A prefab that writes no list gets this one.
    void CheckAndAddEnemy();
    /// Lists every active enemy below.
    void CheckAndAddEnemyToRecursion();
    /// For one that is made while the wave runs: it counts, but joins no list.
    void AddDynamicEnemy(Handle<Enemy> enemy);
    /// One of the living enemies that count, or none.
    Handle<Node> GetRandaomEnemyObject() const;

    /// A value of 0 changes nothing. The rates are the percentages that the enemies' parts get.
    void SetEnemyAttribute(int atk, int hp, int partAtkRate, int partHpRate);
    void SetEnemyBulletEmitterGroup(const std::string& path);
    void SetEnemyAI(int aiIndex);

    // For timelines: 1 is on, 0 is off, and more changes nothing.
    void ControlAllBulletEmitter(int s);
    void ControlAISystem(int s);
    void ControlAllColliders(int s);
    void ControlIgnoreAttack(int s);

    void DoEnemyReduceLogic(Handle<Node> go);
    /// Takes the living enemies away without their deaths, and so without drops.
    void DoForceEndWaveLogic();
    /// Lets the battle go on while the wave stays.
    void DoWaveFinish();

    /// Fires at most once.
    OnWaveFinshDelegate OnWaveFinsh;
    /// Seconds for which the wave's timeline is held.
    float mActiveTimelineDirectorTime_ = 0.f;
    /// The living enemies that count.
    int mEnemyCount_ = 0;
    int mTotalEnemyCount_ = 0;
    bool mBossTag_ = false;
    std::string mBossName;
    std::vector<Handle<AttackerAndAttackable>> mEnemiesList_;
    /// These do not count, and die when the wave is cleared.
    std::vector<Handle<AttackerAndAttackable>> mNeedDestoryObjectWhenWaveClear_;
    /// The nodes of the living enemies that count, each once. Walk a copy if the walk can kill any.
    std::vector<Handle<Node>> mQuickSerchEnemyObjectSaver_;
    int mBossCount_ = 0;
    bool mHadBossStage_ = false;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void SetEnemies(std::vector<Handle<AttackerAndAttackable>> enemies);
    std::vector<Handle<Enemy>> ListedEnemies() const;
    void HoldTimeline();
    void Enlist(AttackerAndAttackable& enemy);
    /// False for one that is watched already.
    bool Watch(AttackerAndAttackable& enemy);
    void EnrageSurvivors() const;
    void Clear();
    /// Writes "Wave Clear!" in one of the next frames.
    Routine LogCleared();
    void WriteClearedLines();
    Routine Finish();
    void BlowUpPlatform() const;

    bool mIsWaveFinshLogicCalled_ = false;
    int mClearedLinesDue_ = 0;
};
