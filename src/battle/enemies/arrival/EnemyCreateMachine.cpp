/*
 * Lets a living enemy produce others, one at a time, while a boss is registered. InitWith must
 * come first: it finds the interval, prefab, weapons and table row, or destroys the node if a link
 * is missing. Update then times the production and starts CreateEnemy, which builds a node, equips
 * it and reports it to the current wave.
 */
#include "battle/enemies/arrival/EnemyCreateMachine.h"

#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/bullets/emitters/BulletEmitterGroupAsset.h"
#include "battle/enemies/Enemy.h"
#include "battle/waves/WaveController.h"
#include "data/Tables.h"
#include "data/scene/EnemyInfomation.h"
#include "engine/behaviour/BehaviourOwner.h"
#include "engine/core/data/Register.h"
#include "game/Facets.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/registries/BossRegistry.h"
#include "tables/Enemy.h"
#include "tables/Spawner.h"
#include "tables/SpawnerModel.h"

namespace {

constexpr float kWarmUpSeconds = 0.2f;

bool IsBossAlive() {
    BossRegistry& bosses = Manager<BossRegistry>();
    bosses.CheckRegisterBoss();
    return bosses.GetRegisterBossCount() > 0;
}

}  // namespace

void EnemyCreateMachine::InitWith(int dataIndex, int scale) {
    mEnemy_ = GetComponent<Enemy>();
    mEnemy_->mPilotSkillEnergyDropPossible_ = false;
    mPassedScale_ = scale;
    mDataIndex_ = dataIndex;

    // The chain runs from spawner to model to enemy row, and the first link is taken at both
    // steps.
    const auto models = LinksTo(tables::SpawnerModel::kNumber, tables::Spawner::kTable, dataIndex);
    if (!models.empty()) {
        mLinkedEmitterGroupIndex_ = Cell(tables::Spawner::EmitterGroup, dataIndex);
        mReCreateTime_ = static_cast<float>(Cell(tables::Spawner::IntervalFrames, dataIndex)) / Time::kFramesPerSecond;
        mEnemyPrefabPath_ = Cell(tables::SpawnerModel::Model, models.front().row);
        const auto rows = LinksTo(tables::Enemy::kNumber, tables::SpawnerModel::kTable, models.front().row);
        if (!rows.empty() && !mEnemyPrefabPath_.empty()) {
            mEnemyDataIndex_ = rows.front().row;
            return;
        }
    }
    Log::Error("警告: 删除无用刷怪机 数据序号{0}", dataIndex);
    GetNode().Destroy();
}

void EnemyCreateMachine::Update() {
    // The clock stands still while the created enemy exists, and runs on after it is gone.
    if (!mEnemy_ || mCreatedEnemy_ || mEnemy_->GetHp() < 1) return;
    mTimer_ += Time::Delta();
    if (mTimer_ > mReCreateTime_) mVaildCreateEnemy_ = true;
    // HasRoutine keeps a second start out of the 0.2 second warm-up, which a shorter interval
    // would otherwise allow. With no boss alive the flag stays set, so production resumes as soon
    // as there is one.
    if (mVaildCreateEnemy_ && !HasRoutine("CreateEnemy") && IsBossAlive()) StartRoutine(CreateEnemy(), "CreateEnemy");
}

Routine EnemyCreateMachine::CreateEnemy() {
    mVaildCreateEnemy_ = false;
    mTimer_ = 0.f;
    co_await Seconds(kWarmUpSeconds);
    const Handle<Node> model = Assets::LoadPrefab(mEnemyPrefabPath_);
    // The last boss may have died during the warm-up, so the question is asked again. The timer
    // was reset before the wait, so a failed try costs a new interval.
    if (!model || !IsBossAlive()) co_return;

    const Handle<Node> node = Node::Create("CreatedEnemy", GetNode().Parent());
    node->SetPosition(GetNode().Position());
    // The information, weapons and model are put on the node before Enemy is added, so they are
    // there whenever Enemy first looks for them.
    Describe(*node);
    Arm(*node);
    Instantiate(*model, node)->SetLocalPosition(Vec3(0.f));

    const Handle<Enemy> enemy = node->AddComponent<Enemy>();
    enemy->mGoldDropPossible_ = false;
    enemy->mPilotSkillEnergyDropPossible_ = false;
    enemy->mCanShowFallOffEffect_ = mEnemy_->mCanShowFallOffEffect_;
    if (const auto tree = node->GetComponent<BehaviourTreeOwner>()) tree->StopBehaviour();
    mCreatedEnemy_ = node;
    if (const auto wave = Manager<CurrentBattle>().mCurrentWaveController_) wave->AddDynamicEnemy(enemy);
}

void EnemyCreateMachine::Describe(Node& node) const {
    const Handle<EnemyInfomation> info = node.AddComponent<EnemyInfomation>();
    info->mGameDataGroup = tables::Enemy::kNumber;
    info->mGameDataIndex = mEnemyDataIndex_;
    info->bBlock = true;
    info->mType = EnemyInfomation::eMadeByMachine;
    info->mBulletGroup = mLinkedEmitterGroupIndex_;
    info->isBoss = EnemyInfomation::kNotBoss;
    info->mSize = mPassedScale_;
}

void EnemyCreateMachine::Arm(Node& node) const {
    const Handle<BulletEmitterGroup> weapons = node.AddComponent<BulletEmitterGroup>();
    // The asset is chosen by the same index that Describe stores in mBulletGroup, so the two must
    // change together.
    weapons->mBulletEmitterGroupAsset_ = Assets::Load<BulletEmitterGroupAsset>(
        Format("TamriImport/BossStageUseBulletEmitterGroup/BulletEmitterGroup_{0}", mLinkedEmitterGroupIndex_));
    weapons->CreateBulletEmitterFromBulletEmitterGroupAsset();
}

REGISTER_CLASS(EnemyCreateMachine, Component);
