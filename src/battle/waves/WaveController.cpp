/*
 * Runs a wave from its list of enemies to its own removal. OnCreate sees to a list and a first
 * count, and OnStart prunes the list, counts again and enlists each enemy. From then on the deaths
 * arrive through OnDead in DoEnemyReduceLogic, which calls Clear once the counted enemies or the
 * bosses are used up. Clear starts two routines: one writes the log line, the other winds up the
 * boss display, fires OnWaveFinsh and destroys the node. Clear can run more than once, so what
 * follows it has to bear repetition.
 */
#include "battle/waves/WaveController.h"

#include "battle/enemies/Enemy.h"
#include "battle/player/Player.h"
#include "data/activities/HonorRoadEventData.h"
#include "data/scene/EnemyInfomation.h"
#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/drops/ServerDrops.h"
#include "game/flow/show/GameSounds.h"

namespace {

constexpr Vec3 kPlaceAtCreation{0.f, -0.3f, 0.f};
constexpr float kFinishStepSeconds = 0.2f;
/// The longest that the line of a cleared wave waits for a quiet frame.
constexpr int64_t kClearedLineFrames = 10;
constexpr std::string_view kBossBarEvent = "UpdateBattleUI_ShowOrHideBossHP";
constexpr std::string_view kPlatformExplosion = "Effect/Particle/Prefabs/feiji/UI/fx_battery_boom";

bool IsBoss(const Node& enemy) {
    const auto info = enemy.GetComponent<EnemyInfomation>();
    return info && info->IsBoss();
}

/// Truncated to whole points, and held in the 32-bit range.
int PercentOf(int value, int percent) {
    // Multiplies in 64 bits, so the product cannot overflow before the division: 155 at 30 percent
    // is 4650 / 100, which gives 46.
    const int64_t truncated = int64_t{value} * percent / 100;
    return ToInt(static_cast<double>(truncated));
}

// A plane with no node at all does not count as away, so it cannot hold up the end of the wave.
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
    Manager<ServerDrops>().ResetDropItemEnemyIndex();
    HoldTimeline();

    // Enemies may have gone since OnCreate. Their handles must be dropped before the loop below
    // dereferences each one, and the counts taken again.
    std::erase_if(mEnemiesList_, [](const auto& enemy) { return !enemy; });
    mEnemyCount_ = mTotalEnemyCount_ = std::ssize(mEnemiesList_);
    for (const auto& enemy : mEnemiesList_) Enlist(*enemy);
    // Comes after the enlisting, which takes the linked lasers out of mEnemyCount_, so the drops
    // are worked out without them.
    Manager<ServerDrops>().GenerateCurrentWaveEnemyIndexDropInfo(mEnemyCount_);

    // Enlist sets the tag and the name, so the boss bar can only be asked for after the loop.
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
    const auto enemies = GetNode().GetComponentsInChildren<Enemy>();
    SetEnemies({enemies.begin(), enemies.end()});
}

void WaveController::SetEnemies(std::vector<Handle<AttackerAndAttackable>> enemies) {
    mEnemiesList_ = std::move(enemies);
    mBossTag_ = false;
    mEnemyCount_ = mTotalEnemyCount_ = std::ssize(mEnemiesList_);
}

// Leaves out entries that are not an Enemy. The setters and Control methods below go through this
// list, so they do not reach ships that joined through AddDynamicEnemy, which are watched but
// never listed.
std::vector<Handle<Enemy>> WaveController::ListedEnemies() const {
    std::vector<Handle<Enemy>> enemies;
    for (const auto& entry : mEnemiesList_) {
        if (const auto enemy = entry.As<Enemy>()) enemies.push_back(enemy);
    }
    return enemies;
}

void WaveController::HoldTimeline() {
    const auto director = GetComponent<TimelineDirector>();
    if (!director) return;
    director->Pause();
    director->CallAfter(Seconds(mActiveTimelineDirectorTime_), [director] { director->Resume(); });
}

void WaveController::Enlist(AttackerAndAttackable& enemy) {
    if (IsBoss(enemy.GetNode())) {
        // mBossTag_ drives the health bar and the music, while mHadBossStage_ lets the death of
        // the last boss end the wave. With several bosses, the name of the last one enlisted is
        // shown.
        mBossTag_ = mHadBossStage_ = true;
        if (const auto boss = enemy.GetComponent<Enemy>()) mBossName = boss->mName_;
        ++mBossCount_;
    }
    const auto info = enemy.GetComponent<EnemyInfomation>();
    if (!info || info->mType != EnemyInfomation::eLinkedLaser) {
        Watch(enemy);
    } else {
        // OnStart has counted the linked laser with the rest. It is taken out again and not
        // watched, so it cannot keep the wave open: five enemies with one such laser leave a count
        // of 4.
        --mEnemyCount_;
        mNeedDestoryObjectWhenWaveClear_.push_back(enemy);
    }
}

bool WaveController::Watch(AttackerAndAttackable& enemy) {
    // One subscription for each node. A second one would lower the count twice for a single death.
    if (std::ranges::count(mQuickSerchEnemyObjectSaver_, Handle(&enemy.GetNode())) > 0) return false;
    mQuickSerchEnemyObjectSaver_.push_back(enemy.GetNode());
    enemy.OnDead.Add(this, [this](Handle<Node> go) { DoEnemyReduceLogic(go); });
    return true;
}

void WaveController::AddDynamicEnemy(Handle<Enemy> enemy) {
    if (Watch(*enemy)) ++mEnemyCount_;
}

Handle<Node> WaveController::GetRandaomEnemyObject() const {
    const int count = std::ssize(mQuickSerchEnemyObjectSaver_);
    return count > 0 ? mQuickSerchEnemyObjectSaver_[Random::Range(0, count)] : nullptr;
}

void WaveController::SetEnemyAttribute(int atk, int hp, int partAtkRate, int partHpRate) {
    for (const Handle<Enemy>& enemy : ListedEnemies()) {
        if (atk > 0) enemy->SetAttackValue(atk);
        if (hp > 0) {
            enemy->SetHp(hp);
            enemy->SetMaxHp(hp);
        }
        // The parts get shares of the new values: an hp of 2000 at a rate of 25 passes 500. The
        // call is made for values of 0 too, and then passes 0.
        enemy->SetPartAttribute(PercentOf(atk, partAtkRate), PercentOf(hp, partHpRate));
    }
}

void WaveController::SetEnemyBulletEmitterGroup(const std::string& path) {
    if (Trim(path).empty()) return;
    for (const Handle<Enemy>& enemy : ListedEnemies()) enemy->ChangeBulletEmitterGroup(path);
}

void WaveController::SetEnemyAI(int aiIndex) {
    // A negative index leaves the AI as it is, while 0 is an index like the others and is passed
    // on.
    if (aiIndex < 0) return;
    for (const Handle<Enemy>& enemy : ListedEnemies()) enemy->ChangeEnemyAI(aiIndex);
}

void WaveController::ControlAllBulletEmitter(int s) {
    for (const Handle<Enemy>& enemy : ListedEnemies()) enemy->ControlAllBulletEmitter(s);
}

void WaveController::ControlAISystem(int s) {
    for (const Handle<Enemy>& enemy : ListedEnemies()) enemy->ControlAISystem(s);
}

void WaveController::ControlAllColliders(int s) {
    for (const Handle<Enemy>& enemy : ListedEnemies()) enemy->ControlAllColliders(s);
}

void WaveController::ControlIgnoreAttack(int s) {
    for (const Handle<Enemy>& enemy : ListedEnemies()) enemy->ControlIgnoreAttack(s);
}

void WaveController::EnrageSurvivors() const {
    const Handle<Player> player = Player::Current();
    const auto event =
        player ? player->GetHonorRoadEventDataByEventType(HonorRoadEventType::eAtkUpByEnemyLess) : nullptr;
    if (!event) return;
    const bool isBuff = event->mBuffType_ == HonorRoadEventData::BuffType::eBuff;
    // Worked out from all losses so far, not from the last one: with 10 enemies at the start and 7
    // left, a buff value of 5 gives 3 * 5 = 15, and a debuff value of 5 gives -15.
    const int percent = (mTotalEnemyCount_ - mEnemyCount_) * (isBuff ? event->mBuffValue_ : -event->mDebuffValue_);
    for (const Handle<Node>& node : mQuickSerchEnemyObjectSaver_) {
        if (const auto enemy = node ? node->GetComponent<Enemy>() : nullptr) enemy->ChangeAtkValue(percent);
    }
}

void WaveController::DoEnemyReduceLogic(Handle<Node> go) {
    // The count and the list are brought up to date before EnrageSurvivors, which reads both: the
    // loss is then included, and the dead enemy is no longer among the survivors.
    --mEnemyCount_;
    std::erase(mQuickSerchEnemyObjectSaver_, go);
    EnrageSurvivors();
    if (mHadBossStage_ && go && IsBoss(*go)) --mBossCount_;
    // A wave with bosses ends with the last of them, even if other enemies still live. Those can
    // die afterwards and bring control here again.
    if (mEnemyCount_ < 1 || (mHadBossStage_ && mBossCount_ < 1)) Clear();
}

void WaveController::DoForceEndWaveLogic() {
    mEnemyCount_ = 0;
    // Empties the member before the first Destroy, so the loop walks its own copy and whatever a
    // removal sets off finds no enemies left.
    for (const Handle<Node>& enemy : std::exchange(mQuickSerchEnemyObjectSaver_, {})) {
        if (enemy) enemy->Destroy();
    }
    Clear();
}

void WaveController::DoWaveFinish() {
    // The flag is set before the event fires, so a listener that calls this again does not fire it
    // twice.
    if (!std::exchange(mIsWaveFinshLogicCalled_, true)) OnWaveFinsh();
}

void WaveController::Clear() {
    // Enlist did not subscribe to these, so killing them here does not count as a loss.
    for (const auto& enemy : mNeedDestoryObjectWhenWaveClear_) {
        if (enemy) enemy->SetDead(true);
    }
    // A number and not a flag: each clear owes one line, and whichever routine gets there first
    // writes all that are due.
    ++mClearedLinesDue_;
    StartRoutine(LogCleared());
    StartRoutine(Finish());
}

Routine WaveController::LogCleared() {
    // The last kill's frame is full enough, and the line, written from out of the caches, costs half a median frame
    // there: it waits for a later frame that has built and removed nothing, or a few frames at most. The kill's frame
    // may not count as busy yet when its wave clears, before the body is sent to be destroyed.
    const int64_t latest = Time::FrameCount() + kClearedLineFrames;
    co_await NextFrame();
    // The limit ends the wait even if every frame is busy: a routine that starts in frame 500
    // stops waiting at frame 510.
    co_await While([latest] { return !PoolManager::IsQuietFrame() && Time::FrameCount() < latest; });
    WriteClearedLines();
}

// Counts down to 0, so a later call, from the second routine or from OnDestroy, does not repeat a
// line.
void WaveController::WriteClearedLines() {
    for (; mClearedLinesDue_ > 0; --mClearedLinesDue_) Log::Info("Wave Clear!");
}

void WaveController::OnDestroy() {
    // A battle that ends in the frame of the clear still has its line.
    WriteClearedLines();
}

Routine WaveController::Finish() {
    // The bar is hidden after 0.2 seconds and the music call follows at 0.4. Waves without a boss
    // wait just as long.
    co_await Seconds(kFinishStepSeconds);
    if (mBossTag_) UI_Manager::Refresh(kBossBarEvent, "Hide");
    co_await Seconds(kFinishStepSeconds);
    if (mBossTag_) Manager<GameSounds>().PlayBGMInBattleScene(false);
    // A plane that waits to be revived holds the battle here.
    co_await While(IsPlaneAway);

    DoWaveFinish();
    // A listener of OnWaveFinsh may have removed the wave, and then nothing of it may be touched.
    // If a timeline has already called DoWaveFinish, the event stays silent and only the removal
    // is left to do.
    if (!IsAlive()) co_return;
    UI_Manager::GetInstance()->UnRegisterRefreshEvent(Handle(&GetNode()));
    // Must come before Destroy, since it reads this node's parent and position.
    if (Manager<CurrentBattle>().IsMode(GameModeType::eHomelandMode) && !mHadBossStage_) BlowUpPlatform();
    GetNode().Destroy();
    // A late death may have started this routine a second time.
    StopAllRoutines();
}

void WaveController::BlowUpPlatform() const {
    const Handle<Node> prefab = Assets::LoadPrefab(kPlatformExplosion);
    if (!prefab) return;
    const Handle<Node> explosion = Instantiate(*prefab, GetNode().Parent());
    // Takes x and y from the wave but keeps the prefab's own depth. It hangs under the wave's
    // parent, so it is not removed with the wave.
    explosion->SetLocalPosition({Vec2(GetNode().LocalPosition()), explosion->LocalPosition().z});
}

REGISTER_CLASS(WaveController, Component, mActiveTimelineDirectorTime_, mEnemiesList_);
REGISTER_METHODS(WaveController, ControlAllBulletEmitter, ControlAISystem, ControlAllColliders, ControlIgnoreAttack,
                 DoForceEndWaveLogic, DoWaveFinish);
