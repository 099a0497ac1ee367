#include "battle/skills/SkillWeapons.h"

#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/player/Player.h"
#include "battle/player/stats/Perks.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/skills/StageSkill.h"
#include "framework/NotBuiltYet.h"
#include "game/state/stats/BuffRecords.h"
#include "tables/Weapon.h"

namespace {

using enum StageSkillType;

/// A missile, rocket or chain. Its place in the list below is the number by which the plane knows it.
struct AttachedWeapon {
    StageSkillType skill;
    int element;
};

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

void Strengthen(BufCreator& buff, StageSkillType type, const Player& plane) {
    const int both = plane.GetBuffPropertyEnhanceValue();
    const int damage = type == eVanChain ? 0 : perks::PlaneBonus(PlaneExtraABType::pabElement);
    const int time = perks::Boost(type, ExtraSkillType::eExtra_SkillEffectTime) +
                     perks::Extra(ExtraSkillType::eExtraRiseEnemyBufTime) + perks::Value(ePlane_DebufTimeRise);
    buff.mAttackValue_ += buff.mAttackValue_ * (both + damage) * 0.01f;
    buff.mEffectHoldTime_ += buff.mEffectHoldTime_ * (time + both) * 0.01f;
}

void AttachWeapon(StageSkill& skill, Player& plane) {
    const auto* weapon = std::ranges::find(kAttachedWeapons, skill.mSkillType_, &AttachedWeapon::skill);
    if (weapon == std::end(kAttachedWeapons)) return;
    const auto group = plane.AddEmitterGroupByStageSkillType(skill.mSkillType_, weapon - kAttachedWeapons,
                                                             skill.mLinkedValue2_, skill.GetImprovedValue());
    if (!group) return;
    BufCreator buff = BuffRecords::CreateBufCreatorFrom(weapon->element, skill);
    if (weapon->element != BufType::eZoneDamage) Strengthen(buff, skill.mSkillType_, plane);
    group->AddBufCreatorByType(buff);
    plane.RefreshPlayerData(true, true);
}

void UpgradeGuns(StageSkill& skill, Player& plane) {
    if (!perks::Worn(EquipGoodPos::eWeapon)) return;
    if (skill.mSkillType_ == ePlayerSideWeaponUpgrand) {
        plane.SetSideEmitterGroupByIndex(skill.mLv_);
    } else if (skill.mSkillType_ == ePlanePowerUp) {
        plane.SetMainEmitterGroupByIndex(std::min(skill.mLv_ + perks::Level(ePlayerWeaponUpgrand), skill.mMaxLv_), -1);
    } else {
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
        case eAddFieldFire ... eAddFieldPoison:
            return NotBuiltYet("Player::AddFieldLaserCreator");
        case eAddRotateAttackerFire ... eAddRotateAttackerPoison:
            NotBuiltYet("Player::AddRotateAttacker");
            return plane.RefreshRotateAttacker();
        case eAddRotateAttackerZone:
            return plane.RefreshRotateAttacker();
        case ePlane_DebufTimeRise:
            NotBuiltYet("Player::ChangeExistFieldLaserHoldTime");
            plane.RefreshRotateAttacker();
            return plane.ChangeAttachedBulletEmitterGroupDebufTimeRise();
        case ePlayerForceShield:
            NotBuiltYet("Player::AddForceShield");
            break;
        case eFinalLaser:
            NotBuiltYet("Player::AddFinalLaser");
            break;
        case eVariedArms:
            NotBuiltYet("Player::AddVariedArms");
            break;
        case eMagneticStorm:
            NotBuiltYet("Player::AddMagneticStorm");
            break;
        default:
            return AttachWeapon(skill, plane);
    }
    // A new weapon gets its attack from the refresh.
    plane.RefreshPlayerData(true, true);
}
