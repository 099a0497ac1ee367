#pragma once

#include <vector>

#include "data/hangar/ExtraAB.h"
#include "data/hangar/RosterRecord.h"
#include "data/items/ItemType.h"

class PilotSkill;

/// A pilot whom the player can take along.
class PilotData : public RosterRecord {
public:
    void Init(int row);

    // Pilots' bonuses are percentages, which the player's statistics apply.
    int GetAtkValue() const { return GetRealAtkValue(); }
    int GetHpValue() const { return GetRealHpValue(); }
    bool IsAchieveUpgradeContidions() const { return true; }

    void GetPilotIcon(SpriteCallback callback) const { LoadSprite(mPilotIconPath_, std::move(callback)); }
    void GetPilotLockedIcon(SpriteCallback callback) const { LoadSprite(mPilotLockedIconPath_, std::move(callback)); }
    void GetPilotIconEN(SpriteCallback callback) const { LoadSprite(mPilotIconENPath_, std::move(callback)); }
    void GetPilotLockedIconEN(SpriteCallback callback) const {
        LoadSprite(mPilotLockedIconENPath_, std::move(callback));
    }

    std::string mPilotIconPath_, mPilotLockedIconPath_, mPilotIconENPath_, mPilotLockedIconENPath_;
    PilotType mType_{};
    /// What upgrades this pilot.
    ItemType mMaterialType_{};
    /// Null for a pilot without one.
    std::shared_ptr<PilotSkill> mPilotSkill_;
    std::vector<PilotExtraAB> mABList_;
    std::string mSkeletonAnimPath_;
    /// Voice lines.
    std::string mSound_Get, mSound_Select, mSound_Upgrade, mSound_Battle1, mSound_Battle2, mSound_Victory, mSound_Fail;

private:
    void ReadStats(int row);
    void ReadLinks(int row);
    void ReadAssets(int row);
};
