#pragma once

#include "battle/bullets/hits/Buffs.h"
#include "framework/Prelude.h"

class Enemy;

/// The charge that an explosive enemy carries. It goes off when the enemy is destroyed, and hurts the enemies near by.
class ExplosionBuff final : public Component {
public:
    void InitWith(int EnemyDataIndex, Handle<Enemy> owner);
    /// Shows the model of its element alone.
    void ChangeBuff();

    /// Fire, ice, electric, poison and plain.
    std::vector<Handle<Node>> ExplosionModelGameObjectsArray_;

    float mDamageRadius_ = 0.f;
    /// Of the plane's attack.
    int mAtkPercent_ = 0;
    BufCreator mBuff_;
    /// Its row of the table Effect, which also decides the element.
    int mLinkIndex_ = 0;

private:
    void OnDestroy() override;

    Handle<Enemy> mOwner_;
    Handle<Node> mEffectParticlePrefab_;
};
