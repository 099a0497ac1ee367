#pragma once

#include "battle/player/PlayerFacet.h"

class BulletEmitterGroup;
class BulletEmitterGroupAsset;
enum class StageSkillType;

/// A facet of Player: the missiles, rockets and chains that stage skills hang on the plane.
class PlayerSkillWeapons : public PlayerFacet<PlayerSkillWeapons> {
public:
    /// Empty when the skill has its weapon already. The attack comes with the next refresh, not from the argument.
    Handle<BulletEmitterGroup> AddEmitterGroupByStageSkillType(StageSkillType type, int groupIndex, int attackPerMille,
                                                               int improvement);
    /// Reads the weapon of every skill that hangs one on the plane, plain and improved, so that taking the skill reads
    /// no file. They stay read while the list is held.
    static std::vector<std::shared_ptr<BulletEmitterGroupAsset>> ReadySkillWeapons();
    /// Has the pools make now the bullets of the weapon that the skill would hang on the plane, if it hangs one, and
    /// keep them: for a skill that may soon be taken, so that its first volley makes no copy.
    static void KeepShotsAheadOf(StageSkillType type, int improvement);
    /// Builds, switched off, the weapon that the skill would hang on the plane if it hangs one the plane has not, so
    /// that adding it later only switches it on: for a skill that is on its way to the plane.
    void ReadyEmitterGroupOf(StageSkillType type, int improvement);
    /// Works the element buffs of these weapons out anew.
    void ChangeAttachedBulletEmitterGroupDebufTimeRise();

    OrderedMap<StageSkillType, Handle<BulletEmitterGroup>> mAttachedBulletEmitterGroupSaver_;

private:
    struct ReadyWeapon {
        Handle<BulletEmitterGroup> weapon;
        std::string path;
    };
    /// The weapon, switched on, if one was readied from this asset on the plane as it is now; else empty.
    Handle<BulletEmitterGroup> TakeReadyWeapon(StageSkillType type, const std::string& path);

    /// Switched off, and not the plane's yet.
    OrderedMap<StageSkillType, ReadyWeapon> mReadyWeapons_;
};
