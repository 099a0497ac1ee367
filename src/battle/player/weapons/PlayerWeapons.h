#pragma once

#include "battle/player/PlayerFacet.h"

class BulletEmitterGroup;
class BulletEmitterGroupAsset;
class WeaponGoodData;

/// A facet of Player: the main and the side weapon, and the switches that reach every weapon of the plane.
class PlayerWeapons : public PlayerFacet<PlayerWeapons> {
public:
    /// Rebuilds the group from that asset. False, and no change, when the path names no group asset.
    static bool LoadWeapon(BulletEmitterGroup& group, const std::string& path);
    /// The weapon's main gun before any upgrade.
    static void LoadBasicGun(BulletEmitterGroup& group, const WeaponGoodData& weapon);
    /// A group without emitters, on a new node at the plane's centre.
    Handle<BulletEmitterGroup> CreateWeaponMount(std::string name);

    /// Reads every upgrade of the current weapon's main and side guns, so that an upgrade reads no file. They stay
    /// read while the list is held.
    std::vector<std::shared_ptr<BulletEmitterGroupAsset>> ReadyUpgrades() const;
    /// The main weapon, the armour's blades, and the skills that equipment grants from the start.
    void InitPlayerEmitter();
    /// The skills that the two worn modules carry.
    void InitEquipmentSkill();
    /// The first upgrade of the weapon or the wingmen, where a suit gives it. A resumed battle has had them.
    void GrantPowerUpSkills();

    /// `index` is the upgrade level. A `weaponIndex` of 0 or more is a weapon's row, used in place of the worn one.
    void SetMainEmitterGroupByIndex(int index, int weaponIndex = -1);
    void SetSideEmitterGroupByIndex(int index);

    void SetEmitterPause(bool pause);
    void ActiveOrUnActiveEmitters(bool active) { SetEmitterPause(!active); }
    void ResettAllEmitters();
    /// A reset of the emitters undoes it.
    void SetMainAndSideBulletEmitterGroupBulletBounceEdge();

    std::shared_ptr<WeaponGoodData> mCurrentWeapon_;
    bool mEmitterPause_ = false;
    Handle<BulletEmitterGroup> mMainEmitterGroup_;
    Handle<BulletEmitterGroup> mSideEmitterGroup_;
    /// The weapons that equipment brings.
    OrderedMap<int, Handle<BulletEmitterGroup>> mAttackedExtraEmitterGroups;

private:
    void InitArmorBlade();
};
