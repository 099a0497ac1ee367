/*
 * Looks up the sweeps by key or by plane and tells the running from the finished; a change to the
 * set is saved and then synced with the server at once.
 */
#include "game/state/battle/Sweeps.h"

#include "framework/collections/Lookup.h"
#include "game/modes/sweep/SweepData.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/ServerSync.h"

namespace {

void SaveSweeps() {
    SaveSection(ArchiveSection::eSweeps);
    Manager<ServerSync>().Sync();
}

}  // namespace

std::shared_ptr<SweepData> Sweeps::GetSweepDataByKey(int key) const {
    return FindOrEmpty(mSweepDataDic_, key);
}

std::shared_ptr<SweepData> Sweeps::GetAllSweepIsHavePlaneByIndex(int planeIndex) const {
    for (const auto& [key, sweep] : mSweepDataDic_) {
        if (sweep->mUsePlaneIndex == planeIndex) return sweep;
    }
    return nullptr;
}

// A refused add neither saves nor syncs.
void Sweeps::AddSweepData(int key, std::shared_ptr<SweepData> sweep) {
    if (mSweepDataDic_.contains(key)) return;
    mSweepDataDic_[key] = std::move(sweep);
    SaveSweeps();
}

void Sweeps::RemoveSweepData(int key) {
    if (mSweepDataDic_.erase(key)) SaveSweeps();
}

// False for a missing key as well, so false does not mean that the sweep is finished;
// GetSweepIsHaveAndIsComplete answers that.
bool Sweeps::IsSweeping(int key) const {
    const auto sweep = GetSweepDataByKey(key);
    return sweep && !sweep->GetIsCompleteSweep();
}

bool Sweeps::GetSweepIsHaveAndIsComplete(int key) const {
    const auto sweep = GetSweepDataByKey(key);
    return sweep && sweep->GetIsCompleteSweep();
}

// Both bounds are exclusive: only keys from 1 to kFirstStageKey - 1 count.
bool Sweeps::GetActivitySweepIsHaveOneComplete() const {
    for (const auto& [key, sweep] : mSweepDataDic_) {
        if (key > 0 && key < SweepData::kFirstStageKey && sweep->GetIsCompleteSweep()) return true;
    }
    return false;
}
