/*
 * Hangs the weapons of stage skills on the plane from one fixed table that ties a skill to its
 * asset and element. A weapon can be prepared in steps: its asset read, its bullets pooled, or the
 * whole group built switched off. Adding the skill then takes the readied group if it still fits,
 * or builds one on the spot. Weapons in use and readied ones live in two separate maps, and a
 * weapon moves from the second to the first when its skill is added.
 */
#include "battle/player/weapons/PlayerSkillWeapons.h"

#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/bullets/emitters/BulletEmitterGroupAsset.h"
#include "battle/objects/ShotsAhead.h"
#include "battle/player/Player.h"
#include "battle/player/stats/Perks.h"
#include "data/skills/StageSkill.h"
#include "engine/assets/Assets.h"
#include "engine/core/scene/TreeChanges.h"
#include "game/state/stats/BuffRecords.h"

using enum StageSkillType;

namespace {

struct SkillWeapon {
    StageSkillType skill;
    std::string_view skillName;
    std::string_view asset;
    int element;
};

/// By the emitter-group index that the skills give.
constexpr SkillWeapon kSkillWeapons[] = {
    {eAddEmitterGroupMissileFire, "eAddEmitterGroupMissileFire", "Emitters/PlayerMissileFireGroup", BufType::eFire},
    {eAddEmitterGroupMissileIce, "eAddEmitterGroupMissileIce", "Emitters/PlayerMissileIceGroup", BufType::eIce},
    {eAddEmitterGroupMissileElectric, "eAddEmitterGroupMissileElectric", "Emitters/PlayerMissileElectricGroup",
     BufType::eElectric},
    {eAddEmitterGroupMissilePoison, "eAddEmitterGroupMissilePoison", "Emitters/PlayerMissilePoisonGroup",
     BufType::ePoison},
    {eAddEmitterGroupMissileExplode, "eAddEmitterGroupMissileExplode", "Emitters/PlayerMissileExplodeGroup",
     BufType::eNone},
    {eRocketFire, "eRocketFire", "Emitters/PlayerRocketFireGroup", BufType::eFire},
    {eRocketIce, "eRocketIce", "Emitters/PlayerRocketIceGroup", BufType::eIce},
    {eRocketEle, "eRocketEle", "Emitters/PlayerRocketElectricGroup", BufType::eElectric},
    {eRocketVen, "eRocketVen", "Emitters/PlayerRocketPoisonGroup", BufType::ePoison},
    {eFireChain, "eFireChain", "EmiterGroups/Chain_fire_G", BufType::eFire},
    {eIceChain, "eIceChain", "EmiterGroups/Chain_ice_G", BufType::eIce},
    {eEleChain, "eEleChain", "EmiterGroups/Chain_ele_G", BufType::eElectric},
    {eVanChain, "eVanChain", "EmiterGroups/Chain_posion_G", BufType::ePoison},
};

// Null for a skill that hangs no weapon from the table, which callers use to leave such skills
// alone.
const SkillWeapon* WeaponOf(StageSkillType skill) {
    const auto* found = std::ranges::find(kSkillWeapons, skill, &SkillWeapon::skill);
    return found != std::end(kSkillWeapons) ? found : nullptr;
}

// Index 5 gives "Emitters/PlayerRocketFireGroup" plain, and the same with "1" appended at
// improvement 1. An index outside the table gives an empty path, which LoadWeapon refuses.
std::string AssetPath(int groupIndex, int improvement) {
    if (groupIndex < 0 || groupIndex >= std::ssize(kSkillWeapons)) return {};
    return std::string(kSkillWeapons[groupIndex].asset) + (improvement > 0 ? ToText(improvement) : "");
}

// A skill outside the table is named by its number. Building now and building ahead both take the
// name from here, so the node is called the same either way.
std::string MountName(StageSkillType type) {
    const SkillWeapon* known = WeaponOf(type);
    return Format("{0} EmitterGroup", known ? std::string(known->skillName) : ToText(static_cast<int>(type)));
}

}  // namespace

Handle<BulletEmitterGroup> PlayerSkillWeapons::AddEmitterGroupByStageSkillType(StageSkillType type, int groupIndex,
                                                                               int attackPerMille, int improvement) {
    if (mAttachedBulletEmitterGroupSaver_.contains(type)) return {};

    const std::string path = AssetPath(groupIndex, improvement);
    // The path here follows from groupIndex, while a readied weapon's path follows from the
    // skill's row in the table. The readied one is used only when the two agree.
    auto weapon = TakeReadyWeapon(type, path);
    if (!weapon) {
        weapon = Self().CreateWeaponMount(MountName(type));
        if (!PlayerWeapons::LoadWeapon(*weapon, path)) return weapon;
    }

    mAttachedBulletEmitterGroupSaver_[type] = weapon;
    // The three bonuses are added as percentages, not multiplied: 10, 20 and 5 make 35, which is
    // passed on as 0.35.
    const int percent = perks::PlaneBonus(PlaneExtraABType::pabMissile) +
                        perks::Boost(type, ExtraSkillType::eExtra_SkillHurt) + perks::Value(ePlane_MissileAttackAdd);
    weapon->SetMissileAttackChangeValue(percent * 0.01f);
    return weapon;
}

// Can be called repeatedly: a weapon already readied from the same asset is kept, and one from
// another asset, such as the plain form after an improvement, is destroyed and replaced.
void PlayerSkillWeapons::ReadyEmitterGroupOf(StageSkillType type, int improvement) {
    const SkillWeapon* known = WeaponOf(type);
    if (!known || mAttachedBulletEmitterGroupSaver_.contains(type)) return;
    const std::string path = AssetPath(known - std::begin(kSkillWeapons), improvement);
    if (const ReadyWeapon* ready = mReadyWeapons_.TryGet(type)) {
        if (ready->weapon && ready->path == path) return;
        if (ready->weapon) ready->weapon->GetNode().Destroy();
        mReadyWeapons_.erase(type);
    }

    const Handle<Node> mount = Node::Create(MountName(type), Self().mCurTransform_);
    // Switched off before the group is added and loaded, so that it does not fire while it waits
    // for its skill.
    mount->SetActive(false);
    const auto weapon = mount->AddComponent<BulletEmitterGroup>();
    if (!PlayerWeapons::LoadWeapon(*weapon, path)) return mount->DestroyNow();
    mReadyWeapons_[type] = {weapon, path};
}

Handle<BulletEmitterGroup> PlayerSkillWeapons::TakeReadyWeapon(StageSkillType type, const std::string& path) {
    const ReadyWeapon* ready = mReadyWeapons_.TryGet(type);
    if (!ready) return {};
    // Copied, because erasing the entry ends the life of what the pointer refers to.
    const ReadyWeapon taken = *ready;
    mReadyWeapons_.erase(type);
    if (!taken.weapon) return {};
    Node& mount = taken.weapon->GetNode();
    // A weapon readied from another asset, or under a node that is no longer the plane's current
    // one, is thrown away, and the caller builds a new one.
    if (taken.path != path || mount.Parent() != Self().mCurTransform_) {
        mount.Destroy();
        return {};
    }
    // Where a weapon made now would be, and it starts before its first frame as such a one does. The frame counts as
    // one that has built it, so that copies made ahead wait for a quieter one.
    mount.SetAsLastSibling();
    mount.SetActive(true);
    CountTreeChange();
    return taken.weapon;
}

std::vector<std::shared_ptr<BulletEmitterGroupAsset>> PlayerSkillWeapons::ReadySkillWeapons() {
    std::vector<std::shared_ptr<BulletEmitterGroupAsset>> read;
    for (int group = 0; group < std::ssize(kSkillWeapons); ++group) {
        for (const int improvement : {0, 1}) {
            // A form whose asset cannot be loaded is skipped, so the list may hold fewer than two
            // entries for a skill.
            if (auto weapon = Assets::Load<BulletEmitterGroupAsset>(AssetPath(group, improvement))) {
                read.push_back(std::move(weapon));
            }
        }
    }
    return read;
}

void PlayerSkillWeapons::KeepShotsAheadOf(StageSkillType type, int improvement) {
    const SkillWeapon* known = WeaponOf(type);
    if (!known) return;
    const auto weapon =
        Assets::Load<BulletEmitterGroupAsset>(AssetPath(known - std::begin(kSkillWeapons), improvement));
    if (weapon) KeepShotsAhead(*weapon, Ahead::eNow);
}

void PlayerSkillWeapons::ChangeAttachedBulletEmitterGroupDebufTimeRise() {
    const int strength = Self().GetBuffPropertyEnhanceValue();
    for (const auto& [type, weapon] : mAttachedBulletEmitterGroupSaver_) {
        const SkillWeapon* known = WeaponOf(type);
        const auto skill = perks::Skill(type);
        // Weapons without an element, such as the explosive missile, carry no buff to work out. A
        // skill the plane does not own has no data to build one from.
        if (!known || known->element == BufType::eNone || !skill) continue;

        // Starts from the skill's own values each time, so repeated calls do not pile the bonuses
        // up.
        BufCreator buff = BuffRecords::CreateBufCreatorFrom(known->element, *skill);
        if (known->element == BufType::eFire) {
            buff.mAttackValue_ *= 1.f + (strength + perks::PlaneBonus(PlaneExtraABType::pabElement)) * 0.01f;
        }
        // With a rise of 20 and a strength of 10, the hold time grows by a factor of 1.3. The
        // percentages are added first and applied once.
        buff.mEffectHoldTime_ *= 1.f + (perks::Value(ePlane_DebufTimeRise) + strength) * 0.01f;
        weapon->SetBufCreatorByType(buff);
    }
}
