/*
 * Builds the plane's main and side guns from the columns of the weapon table, and loads group
 * assets for the other weapons as well. At the start it picks the worn weapon or a starter, mounts
 * its basic gun, adds the armour's blade and grants the skills that suits bring. Later upgrades
 * load another column into the same group, after which the plane's data is refreshed. Pausing and
 * resetting pass over the weapons held here and those kept by the plane's other facets.
 */
#include "battle/player/weapons/PlayerWeapons.h"

#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/emitters/BulletEmitterAsset.h"
#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/bullets/emitters/BulletEmitterGroupAsset.h"
#include "battle/bullets/normal/NormalBulletAsset.h"
#include "battle/objects/ShotsAhead.h"
#include "battle/player/Player.h"
#include "battle/player/stats/Perks.h"
#include "data/Tables.h"
#include "data/equipment/WeaponGoodData.h"
#include "data/skills/StageSkill.h"
#include "engine/assets/Assets.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/Storage.h"
#include "tables/Weapon.h"

using enum ExtraSkillType;
using enum StageSkillType;

namespace {

constexpr int kArmorBladeKey = 1030;

/// The planes whose own suit starts them with an upgraded weapon.
constexpr std::pair<PlaneType, ExtraSkillType> kPowerUps[] = {{PlaneType::PlaneLightWing, eExtraLightWingPowerUp},
                                                              {PlaneType::PlaneMagicMirror, eExtraMirrorPowerUp},
                                                              {PlaneType::PlaneSage, eExtraSagePowerUp},
                                                              {PlaneType::PlaneDarkblade, eExtraDarkPowerUp},
                                                              {PlaneType::PlaneGrey, eExtraGreyPowerUp}};

std::shared_ptr<WeaponGoodData> WeaponOfRow(int row) {
    const auto weapon = std::make_shared<WeaponGoodData>();
    weapon->Init(tables::Weapon::kNumber, row);
    return weapon;
}

// The starter goes into the storage and is then put on, so later lookups of the worn weapon find
// it too.
std::shared_ptr<WeaponGoodData> WearStarterWeapon() {
    const auto weapon = WeaponOfRow(tables::Weapon::row::PulseWhite);
    weapon->SetNew(false);
    Running<Storage>().AddBaseItemToStorage(weapon, true);
    Running<WornEquipment>().SetEquipmentToPos(EquipGoodPos::eWeapon, weapon, false);
    return weapon;
}

constexpr std::array kMainGuns{tables::Weapon::Main0, tables::Weapon::Main1, tables::Weapon::Main2,
                               tables::Weapon::Main3, tables::Weapon::Main4};
/// From level 1.
constexpr std::array kSideGuns{tables::Weapon::Side1, tables::Weapon::Side2};

/// Empty for a place beyond the columns.
std::string AssetPath(const WeaponGoodData& weapon, const auto& columns, int place) {
    // The place picks the column and the weapon's index the row. For the main guns place 2 reads
    // Main2; place 5 is past the end and gives an empty path.
    return place >= 0 && place < std::ssize(columns) ? Cell(columns[place], weapon.mDataIndex_) : std::string();
}

// Changes the assets that the emitters are running, so it has to come after the gun is loaded.
// Emitters with no running asset, or whose bullet is of another kind, are passed over.
void LetBulletsBounce(Handle<BulletEmitterGroup> gun, std::optional<float> extraDamage) {
    if (!gun) return;
    for (BulletEmitter& emitter : gun->Emitters()) {
        const auto& running = emitter.mRunningBulletEmitterAsset_;
        auto* bullet = running ? dynamic_cast<NormalBulletAsset*>(running->mBulletAsset_.get()) : nullptr;
        if (!bullet) continue;
        using enum BulletReboundSideType;
        bullet->mUseScreenReboundMode_ = true;
        // The bottom is left out, so bullets do not turn back there.
        bullet->mScreenReboundSideType_ = eLeft | eRight | eTop;
        bullet->mScreenReboundTime_ = 1;
        // Without a value the factor already in the asset stays.
        if (extraDamage) bullet->mScreenReboundDmgFactor2_ = *extraDamage;
    }
}

}  // namespace

bool PlayerWeapons::LoadWeapon(BulletEmitterGroup& group, const std::string& path) {
    auto asset = path.empty() ? nullptr : Assets::Load<BulletEmitterGroupAsset>(path);
    if (!asset) return false;
    // Has to come before the asset is moved into the group, since the local pointer is empty
    // afterwards.
    KeepShotsAhead(*asset);
    group.mBulletEmitterGroupAsset_ = std::move(asset);
    group.CreateBulletEmitterFromBulletEmitterGroupAsset();
    // New emitters run, and a group that counts as paused would never stop them.
    group.SetPauseAllEmitters(false);
    return true;
}

void PlayerWeapons::LoadBasicGun(BulletEmitterGroup& group, const WeaponGoodData& weapon) {
    LoadWeapon(group, AssetPath(weapon, kMainGuns, 0));
}

Handle<BulletEmitterGroup> PlayerWeapons::CreateWeaponMount(std::string name) {
    return Node::Create(std::move(name), Self().mCurTransform_)->AddComponent<BulletEmitterGroup>();
}

std::vector<std::shared_ptr<BulletEmitterGroupAsset>> PlayerWeapons::ReadyUpgrades() const {
    std::vector<std::shared_ptr<BulletEmitterGroupAsset>> read;
    // Before InitPlayerEmitter has chosen a weapon there is nothing to read, and the list is
    // empty.
    if (!mCurrentWeapon_) return read;
    const auto readAll = [&](const auto& columns) {
        for (int place = 0; place < std::ssize(columns); ++place) {
            // Empty table cells are skipped, so a weapon may have fewer upgrades than there are
            // columns.
            const std::string path = AssetPath(*mCurrentWeapon_, columns, place);
            if (auto gun = path.empty() ? nullptr : Assets::Load<BulletEmitterGroupAsset>(path)) {
                read.push_back(std::move(gun));
            }
        }
    };
    readAll(kMainGuns);
    readAll(kSideGuns);
    return read;
}

void PlayerWeapons::InitPlayerEmitter() {
    mCurrentWeapon_ = perks::Worn<WeaponGoodData>(EquipGoodPos::eWeapon);
    // From here on there is a current weapon, which the loading below dereferences without a
    // check.
    if (!mCurrentWeapon_) mCurrentWeapon_ = WearStarterWeapon();
    mMainEmitterGroup_ = CreateWeaponMount("MainEmitterGroup");
    LoadBasicGun(*mMainEmitterGroup_, *mCurrentWeapon_);
    mSideEmitterGroup_ = nullptr;

    InitArmorBlade();
    GrantPowerUpSkills();
}

void PlayerWeapons::InitArmorBlade() {
    const auto armor = perks::Worn(EquipGoodPos::eArmor);
    if (!armor || !armor->IsHaveExtraSkill(eExtraKnifeLight)) return;

    const auto blade = CreateWeaponMount("KnifeLight");
    // A mount whose asset is missing is removed at once and not recorded, so the pause and reset
    // loops do not meet it.
    if (!LoadWeapon(*blade, "Emitters/SuperBladeGroup")) return blade->GetNode().DestroyNow();
    // The skill's value is a percentage: 30 is passed on as 0.3.
    blade->SetAttackChangeValue(armor->GetExtraSkillValue(eExtraKnifeLight) * 0.01f);
    mAttackedExtraEmitterGroups[kArmorBladeKey] = blade;
}

void PlayerWeapons::GrantPowerUpSkills() {
    if (Manager<CurrentBattle>().mResumeGameTag) return;
    for (const auto& [plane, powerUp] : kPowerUps) {
        // Both must hold: the suit's skill is owned and its own plane is the one selected. As each
        // plane stands in the table once, the loop grants one upgrade at most.
        if (plane == perks::SelectedPlane() && perks::Owns(powerUp)) {
            perks::Grant(StageSkill::Create(ePlayerWeaponUpgrand));
        }
    }
    if (perks::Owns(eExtraWingmanRiseSkill)) perks::Grant(StageSkill::Create(eWingmanUpgrand));
}

void PlayerWeapons::InitEquipmentSkill() {
    // The boss rush has no experience to raise.
    const bool inBossRush = Manager<CurrentBattle>().CurrentStageKind() == ActivityType::eBossRush;
    // The type granted from the left slot. Two modules with the same skill grant it once; while
    // this is empty, no type compares equal to it.
    std::optional<StageSkillType> granted;
    for (const EquipGoodPos slot : {EquipGoodPos::eLeftSkill, EquipGoodPos::eRightSkill}) {
        const auto module = perks::Worn(slot);
        const auto skill = module ? module->mAtachSkill_ : nullptr;
        if (!skill || skill->mSkillType_ == granted || (inBossRush && skill->mSkillType_ == ePlayerExpRise)) continue;

        granted = skill->mSkillType_;
        // The improvement is set before the grant, so that the skill is already in its improved
        // form when it is handed over.
        if (skill->IsUnlockImproved()) skill->SetIsImproved(true);
        perks::Grant(skill);
    }
}

void PlayerWeapons::SetMainEmitterGroupByIndex(int index, int weaponIndex) {
    // Without a main weapon there is no group to load into, so the call does nothing until
    // InitPlayerEmitter has run.
    if (!mMainEmitterGroup_) return;
    const auto weapon =
        weaponIndex >= 0 ? WeaponOfRow(weaponIndex) : perks::Worn<WeaponGoodData>(EquipGoodPos::eWeapon);
    if (!weapon) return;

    mCurrentWeapon_ = weapon;
    LoadWeapon(*mMainEmitterGroup_, AssetPath(*weapon, kMainGuns, index));
    // Loading creates the emitters anew, and the varied arms hang on the first of them. Without
    // this they would stop firing after an upgrade.
    Self().HookVariedArms();
    Self().RefreshPlayerData(true, true);
}

void PlayerWeapons::SetSideEmitterGroupByIndex(int index) {
    const auto weapon = perks::Worn<WeaponGoodData>(EquipGoodPos::eWeapon);
    if (!weapon) return;

    if (!mSideEmitterGroup_) mSideEmitterGroup_ = CreateWeaponMount("SideEmitterGroup");
    // Levels count from 1 and columns from 0: level 1 reads Side1 and level 2 reads Side2. Level 0
    // becomes place -1, which gives an empty path and leaves the group as it is.
    LoadWeapon(*mSideEmitterGroup_, AssetPath(*weapon, kSideGuns, index - 1));
    Self().RefreshPlayerData(true, true);
}

// Two ways of stopping are used: some weapons keep their node active and have their emitters
// paused, while those of skills and equipment have the whole node switched off. The flag is kept
// so that a wingman arriving during a pause can be paused as well.
void PlayerWeapons::SetEmitterPause(bool pause) {
    Player& plane = Self();
    mEmitterPause_ = pause;
    const auto hold = [pause](Handle<BulletEmitterGroup> weapon) {
        if (weapon) weapon->SetPauseAllEmitters(pause);
    };
    const auto stow = [pause](Handle<BulletEmitterGroup> weapon) {
        if (weapon) weapon->GetNode().SetActive(!pause);
    };

    hold(mMainEmitterGroup_);
    hold(mSideEmitterGroup_);
    plane.PauseWingmen(pause);
    for (const auto& [skill, weapon] : plane.mAttachedBulletEmitterGroupSaver_) stow(weapon);
    for (const auto& [key, weapon] : mAttackedExtraEmitterGroups) stow(weapon);
    for (const auto& [weapon, ratio] : plane.mSpecialBulletEmitterGroupSaver_) hold(weapon);
    for (const auto& weapon : plane._ExPlaneBulletEmitterGroup) hold(weapon);
}

// Restarts the weapons in place without loading assets. Empty handles are passed over, as the side
// gun is missing until its first upgrade.
void PlayerWeapons::ResettAllEmitters() {
    const auto restart = [](Handle<BulletEmitterGroup> weapon) {
        if (weapon) weapon->Reset(false);
    };
    restart(mMainEmitterGroup_);
    restart(mSideEmitterGroup_);
    for (const auto& [skill, weapon] : Self().mAttachedBulletEmitterGroupSaver_) restart(weapon);
    for (const auto& [key, weapon] : mAttackedExtraEmitterGroups) restart(weapon);
    Self().ResetWingmen();
}

void PlayerWeapons::SetMainAndSideBulletEmitterGroupBulletBounceEdge() {
    if (!perks::Skill(ePlayerBulletBounceEdge)) return;
    // The main gun also gets the damage factor, 50 becoming 0.5, while the side gun keeps the one
    // in its asset.
    LetBulletsBounce(mMainEmitterGroup_, perks::Extra(eExtraBounceDamage) * 0.01f);
    LetBulletsBounce(mSideEmitterGroup_, std::nullopt);
}
