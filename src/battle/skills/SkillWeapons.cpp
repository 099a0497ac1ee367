/*
 * Turns a granted skill into weapons on the plane. ChangeWeapons sorts by the skill's type: guns
 * go to UpgradeGuns, and fields, rotating attackers and special weapons go to the plane's own
 * methods. What is left goes to AttachWeapon, which looks for it in a table and gives the new
 * emitter group a buff of its element. The plane's data is refreshed after a weapon is added, so
 * that the new one is counted.
 */
#include "battle/skills/SkillWeapons.h"

#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/player/Player.h"
#include "battle/player/stats/Perks.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/skills/StageSkill.h"
#include "game/state/stats/BuffRecords.h"
#include "tables/Weapon.h"

namespace {

using enum StageSkillType;

/// A missile, rocket or chain. Its place in the list below is the number by which the plane knows it.
struct AttachedWeapon {
    StageSkillType skill;
    int element;
};

// The order is part of the contract with the plane: missiles are 0 to 4, rockets 5 to 8 and chains
// 9 to 12. A row put in the middle would renumber all that follow.
constexpr AttachedWeapon kAttachedWeapons[] = {
    {eAddEmitterGroupMissileFire, BufType::eFire},
    {eAddEmitterGroupMissileIce, BufType::eIce},
    {eAddEmitterGroupMissileElectric, BufType::eElectric},
    {eAddEmitterGroupMissilePoison, BufType::ePoison},
    {eAddEmitterGroupMissileExplode, BufType::eZoneDamage},
    {eRocketFire, BufType::eFire},
    {eRocketIce, BufType::eIce},
    {eRocketEle, BufType::eElectric},
    {eRocketVen, BufType::ePoison},
    {eFireChain, BufType::eFire},
    {eIceChain, BufType::eIce},
    {eEleChain, BufType::eElectric},
    {eVanChain, BufType::ePoison},
};

// Raises the buff's attack and time by percentages. One bonus of the plane counts for both, and
// the rest for one of them.
void Strengthen(BufCreator& buff, StageSkillType type, const Player& plane) {
    const int both = plane.GetBuffPropertyEnhanceValue();
    // The poison chain gets no element bonus on its attack.
    const int damage = type == eVanChain ? 0 : perks::PlaneBonus(PlaneExtraABType::pabElement);
    // The time bonuses are added up, not multiplied: 10, 5 and 5 with a common bonus of 10 make
    // 30, so 4 seconds become 5.2.
    const int time = perks::Boost(type, ExtraSkillType::eExtra_SkillEffectTime) +
                     perks::Extra(ExtraSkillType::eExtraRiseEnemyBufTime) + perks::Value(ePlane_DebufTimeRise);
    buff.mAttackValue_ += buff.mAttackValue_ * (both + damage) * 0.01f;
    buff.mEffectHoldTime_ += buff.mEffectHoldTime_ * (time + both) * 0.01f;
}

void AttachWeapon(StageSkill& skill, Player& plane) {
    const auto* weapon = std::ranges::find(kAttachedWeapons, skill.mSkillType_, &AttachedWeapon::skill);
    // ChangeWeapons sends every type it has no case for, so a skill that is no weapon ends here
    // without effect.
    if (weapon == std::end(kAttachedWeapons)) return;
    const auto group = plane.AddEmitterGroupByStageSkillType(skill.mSkillType_, weapon - kAttachedWeapons,
                                                             skill.mLinkedValue2_, skill.GetImprovedValue());
    if (!group) return;
    BufCreator buff = BuffRecords::CreateBufCreatorFrom(weapon->element, skill);
    // A zone damage buff stays as BuffRecords made it.
    if (weapon->element != BufType::eZoneDamage) Strengthen(buff, skill.mSkillType_, plane);
    group->AddBufCreatorByType(buff);
    // ChangeWeapons returns straight after this function, so the refresh has to happen here.
    plane.RefreshPlayerData(true, true);
}

/// For a family whose skills are numbered in the order of the elements.
int ElementOf(const StageSkill& skill, StageSkillType fireSkill) {
    // The distance from the family's fire skill is added to the fire element, so both enums must
    // list the elements in the same order. The skill two places after fire gets eFire + 2.
    return BufType::eFire + static_cast<int>(skill.mSkillType_) - static_cast<int>(fireSkill);
}

void UpgradeGuns(StageSkill& skill, Player& plane) {
    // Without a worn weapon there are no guns to upgrade.
    if (!perks::Worn(EquipGoodPos::eWeapon)) return;
    if (skill.mSkillType_ == ePlayerSideWeaponUpgrand) {
        plane.SetSideEmitterGroupByIndex(skill.mLv_);
    } else if (skill.mSkillType_ == ePlanePowerUp) {
        // The power-up comes on top of the weapon's level but stops at the card's highest: levels
        // 2 and 3 with a maximum of 4 give 4.
        plane.SetMainEmitterGroupByIndex(std::min(skill.mLv_ + perks::Level(ePlayerWeaponUpgrand), skill.mMaxLv_), -1);
    } else {
        // Only a card from the weapon table names a weapon; otherwise -1 is passed, as for the
        // power-up.
        const bool isWeaponCard = skill.mDataTypeIndex_ == tables::Weapon::kNumber;
        plane.SetMainEmitterGroupByIndex(skill.mLv_, isWeaponCard ? skill.mWeaponIndex_ : -1);
    }
}

}  // namespace

void ChangeWeapons(StageSkill& skill, Player& plane) {
    switch (skill.mSkillType_) {
        case ePlayerWeaponUpgrand:
        case ePlayerSideWeaponUpgrand:
        case ePlanePowerUp:
            return UpgradeGuns(skill, plane);
        // A case range takes in whatever the enum has between its ends, so a type added there
        // would land here too.
        case eAddFieldFire ... eAddFieldPoison:
            return plane.AddFieldLaserCreator(ElementOf(skill, eAddFieldFire), skill);
        case eAddRotateAttackerFire ... eAddRotateAttackerPoison:
            plane.AddRotateAttacker(ElementOf(skill, eAddRotateAttackerFire), skill);
            return plane.RefreshRotateAttacker();
        // Adds no attacker of its own, and only has the present ones refreshed.
        case eAddRotateAttackerZone:
            return plane.RefreshRotateAttacker();
        case ePlane_DebufTimeRise:
            // A new weapon reads this perk in Strengthen. Those the plane already has are brought
            // up to date by these three calls.
            plane.ChangeExistFieldLaserHoldTime();
            plane.RefreshRotateAttacker();
            return plane.ChangeAttachedBulletEmitterGroupDebufTimeRise();
        case ePlayerForceShield:
            plane.AddForceShield();
            break;
        case eFinalLaser:
            plane.AddFinalLaser();
            break;
        case eVariedArms:
            plane.AddVariedArms();
            break;
        case eMagneticStorm:
            plane.AddMagneticStorm();
            break;
        default:
            return AttachWeapon(skill, plane);
    }
    // A new weapon gets its attack from the refresh.
    plane.RefreshPlayerData(true, true);
}
