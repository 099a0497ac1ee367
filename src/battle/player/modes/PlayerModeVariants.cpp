/*
 * Sets up the plane and its numbers for the special modes. In the trial field, model, weapon and
 * base values come from the lent plane, the starter weapon and the field's upgrade levels. Against
 * the world boss, InitAllPlaneInWorldBoss builds the fleet under the leader's transform, one plane
 * a frame, and each plane gets its gun a second after it is made. The remaining methods act on the
 * current wave's enemies or place a single effect.
 */
#include "battle/player/modes/PlayerModeVariants.h"

#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/enemies/Enemy.h"
#include "battle/objects/PooledEffect.h"
#include "battle/player/Player.h"
#include "battle/player/health/PlayerHpbar.h"
#include "battle/player/modes/PlayerInWorldBoss.h"
#include "battle/player/stats/FireNumbers.h"
#include "battle/waves/WaveController.h"
#include "data/Tables.h"
#include "data/activities/TrialFieldData.h"
#include "data/equipment/WeaponGoodData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/assets/Assets.h"
#include "engine/render/assets/Material.h"
#include "engine/render/renderers/ProjectedShadow.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/TrialField.h"
#include "game/state/Roster.h"
#include "tables/Plane.h"
#include "tables/Weapon.h"

namespace {

constexpr int kStarterWeapon = 0;
constexpr int kTrialWingmanPercent = 35;

constexpr size_t kSturdyFleet = 6;
constexpr float kSturdyFleetHpFactor = 1.05f;
/// So that a whole hangar fits the screen.
constexpr float kFleetScale = 0.62f;
constexpr float kArmingSeconds = 1.f;

constexpr int kBallBombPrototype = 112;

// Makes a new weapon at each call, so the planes of a fleet do not share one.
std::shared_ptr<WeaponGoodData> StarterWeapon() {
    const auto weapon = std::make_shared<WeaponGoodData>();
    weapon->Init(tables::Weapon::kNumber, kStarterWeapon);
    weapon->SetNew(false);
    return weapon;
}

TrialFieldUpgradeData TrialUpgradeAt(int level) {
    TrialFieldUpgradeData upgrade;
    upgrade.Init(level);
    return upgrade;
}

void GiveShadow(Node& member, int planeIndex) {
    // The component is added only if the plane's row names a shadow material that loads, and only
    // once per node.
    if (!member.GetComponent<ProjectedShadow>() && Assets::Load<Material>(Cell(tables::Plane::Shadow, planeIndex))) {
        const auto shadow = member.AddComponent<ProjectedShadow>();
        shadow->freezeX = true;
        shadow->rotationOffset = {0.f, 0.f, 180.f};
    }
    PlayerModel::ApplyShadowMaterial(member, planeIndex);
}

// Collects the enemies into a list of its own, so a caller can change their HP even if a death
// alters the wave's list meanwhile. Without a current wave the list is empty.
std::vector<Handle<Enemy>> EnemiesOfWave() {
    std::vector<Handle<Enemy>> enemies;
    const Handle<WaveController> wave = Manager<CurrentBattle>().mCurrentWaveController_;
    if (!wave) return enemies;
    for (const Handle<Node>& node : wave->mQuickSerchEnemyObjectSaver_) {
        if (const auto enemy = node ? node->GetComponent<Enemy>() : nullptr) enemies.push_back(enemy);
    }
    return enemies;
}

}  // namespace

Routine PlayerModeVariants::InitPlayerModelInTrialFieldMode() {
    const Pin keep(&Self());
    const Handle<Player> self = Self();
    // In the trial field, the roster answers with the plane that is lent.
    const auto lent = Running<Roster>().GetPlayerPlaneData();
    co_await NextFrame();
    const Handle<Node> prefab = lent ? Assets::LoadPrefab(Cell(tables::Plane::Model, lent->mDataIndex_)) : nullptr;
    // The plane may be gone after the wait, so it is tested again before use. Without a lent plane
    // or a prefab the method ends here and mounts nothing.
    if (!self || !prefab) co_return;

    self->MountModel(*prefab);
    self->mPlaneModel_->SetLocalScale(Vec3(1.f));
    PlayerModel::ApplyShadowMaterial(self->GetNode(), lent->mDataIndex_);
}

void PlayerModeVariants::InitPlayerEmitterInTrialFieldMode() {
    Player& plane = Self();
    plane.mCurrentWeapon_ = StarterWeapon();
    plane.mMainEmitterGroup_ = plane.CreateWeaponMount("MainEmitterGroup");
    // In this mode the plane has the main group alone.
    plane.mSideEmitterGroup_ = nullptr;
    PlayerWeapons::LoadBasicGun(*plane.mMainEmitterGroup_, *plane.mCurrentWeapon_);
}

void PlayerModeVariants::InitPlayerBaseDataInTrialFieldMode() {
    Player& plane = Self();
    const auto& trial = Manager<TrialField>();
    plane.mPlayerBaseAttackValue_ = TrialUpgradeAt(trial.mTrialFieldPlaneAtkLv_).mUpAtkNum_;
    // The three HP fields start from the same upgrade value, and RefreshMaxHp runs only after the
    // base it may build on is set.
    plane.mHp_ = plane.mMaxHp_ = plane.mBaseMaxHp_ = TrialUpgradeAt(trial.mTrialFieldPlaneHpLv_).mUpHpNum_;
    plane.RefreshMaxHp(true);
    // Both wingmen get 35 percent of the plane's attack, rounded up: an attack of 101 gives 35.35,
    // so 36.
    plane.mPlayerLeftWingmanBaseAttackValue_ = plane.mPlayerRightWingmanBaseAttackValue_ =
        CeilToInt(plane.mPlayerBaseAttackValue_ * kTrialWingmanPercent / 100.f);
}

void PlayerModeVariants::RefreshPlayerDataInTrialFieldMode(bool resetEmitter, bool setEmitterResume) {
    Self().PushFireNumbers(FireNumbers::InTrialField(Self()));
    Self().FinishRefresh(resetEmitter, setEmitterResume);
}

// Two planes get no bonus, three to eight get 5 percent, and nine or more get 10 percent.
float PlayerModeVariants::FleetAttackFactor(size_t planes) {
    if (planes < 3) return 1.f;
    return planes < 9 ? 1.05f : 1.1f;
}

// Turns the leader into a bare carrier for the fleet: its timeline's activation track is unbound
// and its shadow switched off. Waiting a frame before each plane spreads the loading out, and the
// leader is tested after each wait because it may be gone by then.
Routine PlayerModeVariants::InitAllPlaneInWorldBoss() {
    const Pin keep(&Self());
    const Handle<Player> self = Self();
    if (const auto director = self->GetComponent<TimelineDirector>())
        director->Bind(director->FindTrack("ActivationTrack"), nullptr);
    if (const auto shadow = self->GetComponent<ProjectedShadow>()) shadow->SetEnabled(false);

    const auto fleet = Running<Roster>().GetAllUnLockPlaneDataDic();
    size_t slot = 0;
    for (const auto& [type, data] : fleet) {
        co_await NextFrame();
        if (!self) co_return;
        // The slot moves on only when a plane was placed, so a plane without a model leaves no gap
        // in the formation. The fleet's size still counts all unlocked planes, with the failed
        // ones, when the bonuses are chosen.
        if (AddFleetPlane(*data, slot, fleet.size())) {
            ++slot;
        } else {
            // Defeat waits for every plane that the player owns.
            PlayerInWorldBoss::CountLoss();
        }
    }
    UI_Manager::Refresh("UI_LoadingOpen");
    // Comes last, since each plane's InitWith copies this bar.
    if (self->mHpBar_) self->mHpBar_->GetNode().Destroy();
}

bool PlayerModeVariants::AddFleetPlane(const PlayerPlaneData& data, size_t slot, size_t fleetSize) {
    const Handle<Node> prefab = Assets::LoadPrefab(Cell(tables::Plane::Model, data.mDataIndex_));
    if (!prefab || slot >= _ExPlanePosList.size()) return false;

    // As a child of the leader's transform, the plane follows the leader's movement without
    // steering of its own.
    const Handle<Node> member = Instantiate(*prefab, Self().mCurTransform_);
    member->SetName(Format("ExPlane_{0}", slot));
    member->SetLocalPosition(_ExPlanePosList[slot]);
    member->SetLocalScale(prefab->LocalScale() * kFleetScale);
    GiveShadow(*member, data.mDataIndex_);

    // From six planes on, each has 5 percent more HP, rounded up: 1001 becomes 1051.05 and so
    // 1052. A fleet of five keeps 1001.
    const int hp = fleetSize < kSturdyFleet ? data.GetHpValue() : CeilToInt(data.GetHpValue() * kSturdyFleetHpFactor);
    const auto body = member->AddComponent<PlayerInWorldBoss>();
    body->InitWith(Self(), hp);

    // The attack is fixed here and handed to the delayed call: in a fleet of four, a plane with
    // 200 gets 210.
    const float attack = FleetAttackFactor(fleetSize) * data.GetAtkValue();
    body->CallAfter(Seconds(kArmingSeconds), [this, member, attack] { ArmFleetPlane(*member, attack); });
    return true;
}

void PlayerModeVariants::ArmFleetPlane(Node& member, float attack) {
    const auto weapon = Node::Create("MainEmitterGroup", member)->AddComponent<BulletEmitterGroup>();
    PlayerWeapons::LoadBasicGun(*weapon, *StarterWeapon());
    weapon->SetAttackValue(attack);
    // The gun starts paused. It is made after one second, well before the 8.2 seconds at which the
    // timer in InitWith asks the leader to lift the pause.
    weapon->SetPauseAllEmitters(true);
    _ExPlaneBulletEmitterGroup.push_back(weapon);
}

void PlayerModeVariants::HurtAllEnemy(int percent) {
    for (const Handle<Enemy>& enemy : EnemiesOfWave()) {
        // The share is taken from the HP left, not from the maximum, and rounded up: 10 percent of
        // 95 is 9.5, so 10 are lost. Any positive percentage thus costs a living enemy at least 1.
        // The handle is tested because hurting one enemy may remove another.
        if (enemy) enemy->ChangeHp(-CeilToInt(static_cast<float>(percent) * enemy->GetHp() / 100.f));
    }
}

void PlayerModeVariants::RecoverMaxHpInAllEnemy() {
    // Passes the missing HP as a gain, so an enemy at full HP gets a change of 0.
    for (const Handle<Enemy>& enemy : EnemiesOfWave()) enemy->ChangeHp(enemy->GetMaxHp() - enemy->GetHp());
}

void PlayerModeVariants::CreateFullSceneEffectInBall() {
    PooledEffect::Place(PooledEffect::Prototype(kBallBombPrototype), Self().mCurTransform_->Position());
}

void PlayerModeVariants::PrintBBB(int n) {
    const auto& specials = Self().mSpecialBulletEmitterGroupSaver_;
    // The saver is keyed by emitter group, so the first key is the first special weapon. With no
    // such weapon, or no emitter at index 0, nothing is logged.
    const auto emitter = specials.empty() ? nullptr : specials.begin()->first->GetEmitterByIndex(0);
    if (!emitter) return;
    std::string line = Format("TestSpecialEmitter-{0}------", n);
    for (const Handle<Node>& node : emitter->GetNode().Children()) line += Format("-{0}", node->Rotation().z);
    Log::Info("{}", line);
}
