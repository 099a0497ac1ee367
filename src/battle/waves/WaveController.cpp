#include "battle/waves/WaveController.h"

#include "battle/bullets/hits/AttackerAndAttackable.h"
#include "data/scene/EnemyInfomation.h"
#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "framework/NotBuiltYet.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/show/GameSounds.h"

namespace {

constexpr Vec3 kPlaceAtCreation{0.f, -0.3f, 0.f};
constexpr float kFinishStepSeconds = 0.2f;
constexpr std::string_view kBossBarEvent = "UpdateBattleUI_ShowOrHideBossHP";
constexpr std::string_view kPlatformExplosion = "Effect/Particle/Prefabs/feiji/UI/fx_battery_boom";

bool IsBoss(const Node& enemy) {
    const auto info = enemy.GetComponent<EnemyInfomation>();
    return info && info->IsBoss();
}

bool IsPlaneAway() {
    const Handle<Node> node = plane::GetNode();
    return node && !node->IsActive();
}

}  // namespace

void WaveController::OnCreate() {
    GetNode().SetPosition(kPlaceAtCreation);
    // The battle reads the count before the wave starts.
    if (mEnemiesList_.empty()) return CheckAndAddEnemy();
    mEnemyCount_ = mTotalEnemyCount_ = std::ssize(mEnemiesList_);
}

void WaveController::OnStart() {
    NotBuiltYet("GameManager::ResetDropItemEnemyIndex");
    HoldTimeline();

    std::erase_if(mEnemiesList_, [](const auto& enemy) { return !enemy; });
    mEnemyCount_ = mTotalEnemyCount_ = std::ssize(mEnemiesList_);
    for (const auto& enemy : mEnemiesList_) Enlist(*enemy);
    NotBuiltYet("GameManager::GenerateCurrentWaveEnemyIndexDropInfo");

    if (!mBossTag_) return;
    UI_Manager::Refresh("UpdateBattleUI_RefreshBossName", mBossName);
    UI_Manager::Refresh(kBossBarEvent, "Show");
}

void WaveController::CheckAndAddEnemy() {
    std::vector<Handle<AttackerAndAttackable>> enemies;
    for (const Handle<Node>& child : GetNode().Children()) {
        if (const auto enemy = child->GetComponent<AttackerAndAttackable>()) enemies.push_back(enemy);
    }
    SetEnemies(std::move(enemies));
}

void WaveController::CheckAndAddEnemyToRecursion() {
    NotBuiltYet("Enemy");
}

void WaveController::SetEnemies(std::vector<Handle<AttackerAndAttackable>> enemies) {
    mEnemiesList_ = std::move(enemies);
    mBossTag_ = false;
    mEnemyCount_ = mTotalEnemyCount_ = std::ssize(mEnemiesList_);
}

void WaveController::HoldTimeline() {
    const auto director = GetComponent<TimelineDirector>();
    if (!director) return;
    director->Pause();
    director->CallAfter(Seconds(mActiveTimelineDirectorTime_), [director] { director->Resume(); });
}

void WaveController::Enlist(AttackerAndAttackable& enemy) {
    if (IsBoss(enemy.GetNode())) {
        mBossTag_ = mHadBossStage_ = true;
        NotBuiltYet("Enemy::mName_");
        ++mBossCount_;
    }
    const auto info = enemy.GetComponent<EnemyInfomation>();
    if (!info || info->mType != EnemyInfomation::eLinkedLaser) return Watch(enemy);
    --mEnemyCount_;
    mNeedDestoryObjectWhenWaveClear_.push_back(enemy);
}

void WaveController::Watch(AttackerAndAttackable& enemy) {
    if (std::ranges::count(mQuickSerchEnemyObjectSaver_, Handle(&enemy.GetNode())) > 0) return;
    mQuickSerchEnemyObjectSaver_.push_back(enemy.GetNode());
    enemy.OnDead.Add(this, [this](Handle<Node> go) { DoEnemyReduceLogic(go); });
}

void WaveController::AddDynamicEnemy(Handle<Enemy> enemy) {
    NotBuiltYet("Enemy");
}

Handle<Node> WaveController::GetRandaomEnemyObject() const {
    const int count = std::ssize(mQuickSerchEnemyObjectSaver_);
    return count > 0 ? mQuickSerchEnemyObjectSaver_[Random::Range(0, count)] : nullptr;
}

void WaveController::SetEnemyAttribute(int atk, int hp, int partAtkRate, int partHpRate) {
    NotBuiltYet("Enemy::SetPartAttribute");
}

void WaveController::SetEnemyBulletEmitterGroup(const std::string& path) {
    NotBuiltYet("Enemy::ChangeBulletEmitterGroup");
}

void WaveController::SetEnemyAI(int aiIndex) {
    NotBuiltYet("Enemy::ChangeEnemyAI");
}

void WaveController::ControlAllBulletEmitter(int s) {
    NotBuiltYet("Enemy::ControlAllBulletEmitter");
}

void WaveController::ControlAISystem(int s) {
    NotBuiltYet("Enemy::ControlAISystem");
}

void WaveController::ControlAllColliders(int s) {
    NotBuiltYet("Enemy::ControlAllColliders");
}

void WaveController::ControlIgnoreAttack(int s) {
    NotBuiltYet("Enemy::ControlIgnoreAttack");
}

void WaveController::EnrageSurvivors() const {
    NotBuiltYet("Player::GetHonorRoadEventDataByEventType");
}

void WaveController::DoEnemyReduceLogic(Handle<Node> go) {
    --mEnemyCount_;
    std::erase(mQuickSerchEnemyObjectSaver_, go);
    EnrageSurvivors();
    if (mHadBossStage_ && go && IsBoss(*go)) --mBossCount_;
    if (mEnemyCount_ < 1 || (mHadBossStage_ && mBossCount_ < 1)) Clear();
}

void WaveController::DoForceEndWaveLogic() {
    mEnemyCount_ = 0;
    for (const Handle<Node>& enemy : std::exchange(mQuickSerchEnemyObjectSaver_, {})) {
        if (enemy) enemy->Destroy();
    }
    Clear();
}

void WaveController::DoWaveFinish() {
    if (!std::exchange(mIsWaveFinshLogicCalled_, true)) OnWaveFinsh();
}

void WaveController::Clear() {
    for (const auto& enemy : mNeedDestoryObjectWhenWaveClear_) {
        if (enemy) enemy->SetDead(true);
    }
    Log::Info("Wave Clear!");
    StartRoutine(Finish());
}

Routine WaveController::Finish() {
    co_await Seconds(kFinishStepSeconds);
    if (mBossTag_) UI_Manager::Refresh(kBossBarEvent, "Hide");
    co_await Seconds(kFinishStepSeconds);
    if (mBossTag_) Manager<GameSounds>().PlayBGMInBattleScene(false);
    // A plane that waits to be revived holds the battle here.
    co_await While(IsPlaneAway);

    DoWaveFinish();
    if (!IsAlive()) co_return;
    UI_Manager::GetInstance()->UnRegisterRefreshEvent(Handle(&GetNode()));
    if (Manager<CurrentBattle>().IsMode(GameModeType::eHomelandMode) && !mHadBossStage_) BlowUpPlatform();
    GetNode().Destroy();
    // A late death may have started this routine a second time.
    StopAllRoutines();
}

void WaveController::BlowUpPlatform() const {
    const Handle<Node> prefab = Assets::LoadPrefab(kPlatformExplosion);
    if (!prefab) return;
    const Handle<Node> explosion = Instantiate(*prefab, GetNode().Parent());
    explosion->SetLocalPosition({Vec2(GetNode().LocalPosition()), explosion->LocalPosition().z});
}

REGISTER_CLASS(WaveController, Component, mActiveTimelineDirectorTime_, mEnemiesList_);
REGISTER_METHODS(WaveController, ControlAllBulletEmitter, ControlAISystem, ControlAllColliders, ControlIgnoreAttack,
                 DoForceEndWaveLogic, DoWaveFinish);
