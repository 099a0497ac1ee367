#pragma once

#include <span>

#include "data/items/ItemType.h"
#include "game/Facets.h"
#include "game/modes/homeland/HomelandRecords.h"

class PlatformSkill;

/// A facet of GameManager: the timed boosters that work for a homeland against its raider.
class HomelandBoosters {
public:
    /// A raid, a raid in return, or a test of the player's own homeland.
    enum class HLBattleModeType { eAtk, eRevenge, eTest };
    using BoosterList = SharedList<HL_BoosterData>;

    /// Fills one side's four slots from the server's item ids and end times in seconds. Unless there are four of
    /// each, all are empty.
    void CheckBoosterList(std::span<const uint32_t> itemIds, std::span<const uint64_t> endTimes, bool ownBase);
    /// The panel is also shown to a player who has a booster, stored or running.
    void CheckShowBooster(bool show);

    const SharedList<HL_BoosterType>& GetHLBoosterType();
    /// Whether the two do the same thing.
    bool isBoosterType(const HL_BoosterData& a, const HL_BoosterData& b);
    // By the item's row; 0 for one that is no booster.
    /// Seconds.
    int64_t GetBoosterTimeWith(int itemRow);
    int64_t GetBoosterChangeValueWith(int itemRow);

    const SharedList<PlatformSkill>& AllPlatformSkills();
    /// Null for a booster that does nothing to the raider's plane.
    std::shared_ptr<PlatformSkill> GetPlatformSkillWith(ItemType booster);

    /// Those of the homeland that is being attacked.
    const BoosterList& BoostersInBattle() const {
        return mHLBattleModeType_ == HLBattleModeType::eTest ? mHLBoosterDataList_ : mHLOtherBoosterList_;
    }
    /// Those of them that are running and lie in that range of items, in the order of their slots.
    BoosterList RunningBoosters(ItemType first, ItemType last) const;
    /// The value, raised by the percentage of each of those in turn. Each is logged behind the label.
    int Boosted(int value, ItemType first, ItemType last, std::string_view label) const;
    /// False outside a homeland battle.
    bool hasHomeLandSkill(ItemType booster) const;

    HLBattleModeType mHLBattleModeType_{};
    /// The player's own, and those of the homeland that the player raids.
    BoosterList mHLBoosterDataList_;
    BoosterList mHLOtherBoosterList_;
    bool mIsShowBoosterPlat = false;

private:
    /// The last kind that lists the item, or null.
    const HL_BoosterType* KindOf(int itemRow);

    SharedList<HL_BoosterType> mHLBoosterTypeList_;
    SharedList<PlatformSkill> mAllPlatformSkills;
};
