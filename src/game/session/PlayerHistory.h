#pragma once

#include <bitset>
#include <cstdint>

#include "framework/collections/OrderedSet.h"
#include "framework/collections/Shared.h"

class StageSkill;

/// A facet of GameManager: how long the player has been with us, and what they have had.
class PlayerHistory {
public:
    enum class ComeBackType { eNone, eSevenToThirtyDays, eMoreThanFourtyDays };

    bool mFirstTimeStartAppTag_ = true;
    int64_t mRegisterTimeStamp_ = 0;
    int mPlayerGameTimes_ = 0;
    bool mPlaySecondTimesGame_ = false;
    std::bitset<20> mKilledEnemyDropBits_;
    /// Every kind of item that was ever owned: its table shifted left by 48 bits, and its row.
    OrderedSet<int64_t> mOwnedItemSet;
    /// The stage skills that are marked as new.
    OrderedSet<int> mNewMarkedSkillIndexSet;
    /// Marks the skills as seen, and with a server, sends the whole set, also when nothing was new. Without `report`
    /// the sending waits for ReportNewMarked.
    void SetNewMarked(const SharedList<StageSkill>& skills, bool report = true);
    /// With a server, sends the whole set.
    static void ReportNewMarked();
    /// The player has upgraded a piece of equipment at least once.
    bool mUpgradeEquipmentTag_ = false;

    // The welcome for a player who returns after a long time.
    bool mComeBackTag_ = false;
    ComeBackType mComeBackType_ = ComeBackType::eNone;
    int mComeBackStateNum_ = 0;
};
