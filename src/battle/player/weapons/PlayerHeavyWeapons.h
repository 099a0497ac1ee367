#pragma once

#include "battle/player/PlayerFacet.h"

class BulletEmitterGroup;
class BulletEmitterGroupAsset;
enum class StageSkillType;

/// A facet of Player: the storm, the great beam and the varied arms. Each is added once, and is then one of the skills'
/// weapons; its attack comes with the next refresh.
class PlayerHeavyWeapons : public PlayerFacet<PlayerHeavyWeapons> {
public:
    void AddMagneticStorm();
    void AddFinalLaser();

    void AddVariedArms();
    /// Has the main weapon set the varied arms off. Needed again whenever that weapon is rebuilt.
    void HookVariedArms();
    void DoVariedArmsLogic();

    /// What the varied arms draw from.
    std::vector<std::shared_ptr<BulletEmitterGroupAsset>> mBulletEmitterGroupAsset_;

private:
    /// Empty when the skill has its weapon already, or the asset is missing.
    Handle<BulletEmitterGroup> AddHeavyWeapon(StageSkillType skill, std::string name, const std::string& path);
};
