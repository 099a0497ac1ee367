#include "battle/map/generator/EnemyPlaceHolder.h"

#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/enemies/Enemy.h"
#include "battle/map/generator/LoopMapEnemyGenerateAsset.h"
#include "battle/map/generator/LoopMapEnemyGenerateSystem.h"
#include "battle/map/loop/LoopMapClip.h"
#include "engine/core/data/Register.h"

void EnemyPlaceHolder::OnEnable() {
    mEnemy = nullptr;
    mWillCreateNewEnemy = false;
    if (const Handle<Node> parent = GetNode().Parent(); parent && !mMapClip) {
        mMapClip = parent->GetComponentInParent<LoopMapClip>();
    }
    LoopMapEnemyGenerateSystem::Current()->Add(this);
}

Vec3 EnemyPlaceHolder::Position() const {
    return (mEnemy ? mEnemy->GetNode() : GetNode()).Position();
}

void EnemyPlaceHolder::CreateRandomEnemy() {
    mWillCreateNewEnemy = true;
    IsVisible = false;
}

void EnemyPlaceHolder::DestroyCurrentEnemy(bool direct) {
    mWillCreateNewEnemy = false;
    const Handle<AttackerAndAttackable> enemy = std::exchange(mEnemy, nullptr);
    if (enemy) direct ? enemy->GetNode().Destroy() : enemy->SetDead(true);
}

void EnemyPlaceHolder::SetEmitterStatus(bool active) {
    const Handle<Enemy> enemy = mEnemy.As<Enemy>();
    if (enemy && enemy->mEmitterGroup_) enemy->mEmitterGroup_->SetPauseAllEmitters(!active);
}

bool EnemyPlaceHolder::BeCameVisibleOrInvisible(bool visible) {
    Log::Info("jx**** OnBecameInvisible " + GetNode().Name());
    if (std::exchange(IsVisible, visible) == visible) return visible;
    if (std::exchange(mWillCreateNewEnemy, false) && visible) MakeEnemy();
    if (mEnemy) mEnemy->GetNode().SetActive(visible);
    return visible;
}

void EnemyPlaceHolder::MakeEnemy() {
    if (mEnemyPrefabs.empty()) return;
    const auto& prefab = mEnemyPrefabs[Random::Range(0, static_cast<int>(mEnemyPrefabs.size()))];
    const Handle<Node> node = Instantiate(prefab->GetNode(), GetNode());
    node->SetLocalPosition(Vec3(0.f));
    mEnemy = node->GetComponent<AttackerAndAttackable>();
    mEnemy->AddAdditionTag(AttackerAndAttackable::AdditionTag::eDontDropExp);
    if (const auto enemy = mEnemy.As<Enemy>()) enemy->mEnemyActiveType_ = Enemy::eNormal;
    mEnemy->OnDead.Add(this, [](Handle<Node> dead) { dead->Destroy(); });
}

REGISTER_CLASS(EnemyPlaceHolder, Component, mEnemyPrefabs, mLoopMapEnemyGenerateAsset, mMapClip, mCheckW, mCheckH);
