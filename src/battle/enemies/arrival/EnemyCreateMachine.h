#pragma once

#include "framework/Prelude.h"

class Enemy;

/// Makes its enemy a spawner: while a boss lives, it keeps one enemy of its own in the battle.
class EnemyCreateMachine final : public Component {
public:
    /// `dataIndex` is a row of the table Spawner. With one that is of no use, the whole enemy is destroyed.
    void InitWith(int dataIndex, int scale);

    int mDataIndex_ = 0;
    Handle<Node> mCreatedEnemy_;

private:
    void Update() override;
    Routine CreateEnemy();
    void Describe(Node& node) const;
    void Arm(Node& node) const;

    Handle<Enemy> mEnemy_;
    int mLinkedEmitterGroupIndex_ = 0;
    int mEnemyDataIndex_ = 0;
    std::string mEnemyPrefabPath_;
    int mPassedScale_ = 100;
    float mReCreateTime_ = 0.f;
    /// Runs only while it has no enemy out.
    float mTimer_ = 0.f;
    bool mVaildCreateEnemy_ = true;
};
