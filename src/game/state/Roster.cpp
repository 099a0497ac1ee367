/*
 * Holds a record for each plane and pilot and sums the bonuses of the owned ones. Granting flips a
 * record's owned flag, marks the sums stale and shows the reward window. The sums are rebuilt
 * lazily: a getter recomputes them only when its dirty flag is set, so code that changes a level,
 * an owned flag or the selection from outside must set that flag. Planes and pilots follow the
 * same path with separate maps and flags.
 */
#include "game/state/Roster.h"

#include "data/Tables.h"
#include "data/hangar/PilotData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "game/session/PlaneSelection.h"
#include "game/session/TutorialFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/RewardWindows.h"
#include "tables/Pilot.h"
#include "tables/Plane.h"

namespace {

/// Adds up the bonuses that are in force. A text stays when its bonus no longer is.
template <class Key, class Record, class Attribute>
void SumBonuses(const OrderedMap<Key, std::shared_ptr<Record>>& records, Key selected, OrderedMap<Attribute, int>& sums,
                OrderedMap<Attribute, std::string>& texts) {
    sums.clear();
    for (const auto& [key, record] : records) {
        if (!record->mGotTag_) continue;
        for (const auto& bonus : record->mABList_) {
            // A bonus needs its own level reached, and then either counts for everyone or only
            // while its owner is selected. An owned plane at level 5 with a bonus from level 10
            // adds nothing; at level 10 it adds a selected-only bonus just while flown.
            if (record->mLv_ < bonus.mActiveLv_ || !(bonus.mEffectAllTag_ || key == selected)) continue;
            sums[bonus.mType_] += bonus.mABValue_;
            // Several records may carry the same attribute: values add up, but the text is that of
            // the last one in map order.
            texts[bonus.mType_] = bonus.mDescription_();
        }
    }
}

}  // namespace

void Roster::InitAllPlaneData() {
    mAllPlaneDataDic_.clear();
    for (const auto& plane : RecordsOf<PlayerPlaneData>(tables::Plane::kTable)) {
        plane->mGotTag_ = plane->mDataIndex_ == 0;
        mAllPlaneDataDic_[plane->mDataIndex_] = plane;
    }
    SetPlaneAbUpdateDirty();
}

void Roster::InitAllPilotData() {
    mAllPilotDataDic_.clear();
    for (const auto& pilot : RecordsOf<PilotData>(tables::Pilot::kTable)) {
        pilot->mGotTag_ = pilot->mDataIndex_ == 0;
        // Keyed by type, unlike the planes, which are keyed by row.
        mAllPilotDataDic_[pilot->mType_] = pilot;
    }
    SetPilotAbUpdateDirty();
}

void Roster::GrantPlane(int row) {
    const auto plane = FindOrEmpty(mAllPlaneDataDic_, row);
    // The exchange sets the flag and tells whether it was set before, so a second grant neither
    // marks the sums stale nor opens a window. An unknown row is ignored.
    if (!plane || std::exchange(plane->mGotTag_, true)) return;
    SetPlaneAbUpdateDirty();
    Rewards().ShowNewPlane(plane);
}

void Roster::GrantPilot(PilotType type) {
    const auto pilot = GetCurPilotDataByType(type);
    if (!pilot || std::exchange(pilot->mGotTag_, true)) return;
    SetPilotAbUpdateDirty();
    Rewards().ShowNewPilot(pilot);
}

// The map is a copy but the records are shared, so a change made to a plane through it reaches the
// roster.
Roster::PlaneMap Roster::GetAllUnLockPlaneDataDic() const {
    PlaneMap owned;
    for (const auto& [row, plane] : mAllPlaneDataDic_) {
        if (plane->mGotTag_) owned[row] = plane;
    }
    return owned;
}

std::shared_ptr<PlayerPlaneData> Roster::GetPlaneDataByType(PlaneType type) const {
    return FindOrEmpty(mAllPlaneDataDic_, static_cast<int>(type));
}

std::shared_ptr<PlayerPlaneData> Roster::GetPlayerPlaneData() const {
    return FindOrEmpty(mAllPlaneDataDic_, Manager<PlaneSelection>().GetCurSelectedPlaneIndex());
}

bool Roster::IsPlaneGot(PlaneType type) const {
    const auto plane = GetPlaneDataByType(type);
    return plane && plane->mGotTag_;
}

bool Roster::IsAllPlaneMaxLevel() const {
    // A plane can be one level ahead of the player's rank.
    const int topRank = Running<PlayerProgress>().mMaxRankLevel_;
    // With a top rank of 99, every plane must be owned and at level 100 or more. An empty roster
    // passes.
    return std::ranges::all_of(mAllPlaneDataDic_, [topRank](const auto& entry) {
        return entry.second->mGotTag_ && entry.second->mLv_ > topRank;
    });
}

const OrderedMap<PlaneExtraABType, int>& Roster::GetAllPlaneAttribute() {
    // The returned reference is to the member itself, whose contents are cleared and refilled by
    // the next rebuild, so don't hold iterators into it across a change.
    if (mPlaneAbChangeDirty_) UpdatePlaneAttribute();
    return mPlaneAttributeValueDic_;
}

void Roster::UpdatePlaneAttribute() {
    mPlaneAbChangeDirty_ = false;
    const int flown = Manager<PlaneSelection>().GetCurSelectedPlaneIndex();
    SumBonuses(mAllPlaneDataDic_, flown, mPlaneAttributeValueDic_, mPlaneAttributeDescDic_);
}

std::shared_ptr<PilotData> Roster::GetCurPilotData() const {
    return GetCurPilotDataByType(Manager<PlaneSelection>().mCurSelectedPilot_);
}

bool Roster::ArePilotsInForce() {
    return Running<PlayerProgress>().mAchieveStage_ >= UnlockStages::UL_PilotUpgrade ||
           Manager<TutorialFlags>().mIsNoLimitPilotSkillTag_;
}

// The gate is applied here and not in the sums, so reaching the stage takes effect without marking
// them stale.
int Roster::GetPilotAttributeVal(PilotExtraABType type) {
    return ArePilotsInForce() ? FindOrEmpty(GetAllPilotAttribute(), type) : 0;
}

const OrderedMap<PilotExtraABType, int>& Roster::GetAllPilotAttribute() {
    if (mPilotAbChangeDirty_) UpdatePilotAttribute();
    return mPilotAttributeValueDic_;
}

void Roster::UpdatePilotAttribute() {
    mPilotAbChangeDirty_ = false;
    const PilotType selected = Manager<PlaneSelection>().mCurSelectedPilot_;
    SumBonuses(mAllPilotDataDic_, selected, mPilotAttributeValueDic_, mPilotAttributeDescDic_);
}
