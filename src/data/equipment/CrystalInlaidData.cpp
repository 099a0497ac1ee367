/*
 * Builds the socket groups from their table and keeps each group's totals in step with its
 * crystals. EquipCrystal and UnloadCrystal change the socket map and then call Refresh, which
 * works out the total level and merged bonuses from nothing. Code that edits the socket map
 * directly has to call Refresh itself.
 */
#include "data/equipment/CrystalInlaidData.h"

#include "data/Tables.h"
#include "data/equipment/CrystalData.h"
#include "framework/localization/Localizer.h"
#include "tables/CrystalSockets.h"

engine::OrderedMap<int, std::shared_ptr<CrystalInlaidData>> CrystalInlaidData::GetCrystalBaseInlaidData() {
    engine::OrderedMap<int, std::shared_ptr<CrystalInlaidData>> groups;
    for (const auto& group : RecordsOf<CrystalInlaidData>(tables::GD_TYPE_CrystalCoreAward))
        groups[group->mIndex_] = group;
    return groups;
}

void CrystalInlaidData::Init(int row) {
    mIndex_ = row;
    // Emptied first, as the loop below appends.
    mGemCostList.clear();
    // A socket's price in diamonds, from the first socket's column to the last's.
    constexpr auto kFirst = tables::GD_ID_CrystalCoreAward_Hole_1_unlock_Int;
    // The loop steps from column to column by index, so the assertion stops the build if the first
    // and last are not exactly kSocketCount columns apart, counting both.
    constexpr auto kLast = tables::GD_ID_CrystalCoreAward_Hole_4_unlock_Int;
    static_assert(kLast.index - kFirst.index + 1 == kSocketCount);
    for (int socket = 0; socket < kSocketCount; ++socket) mGemCostList.push_back(Cell(kFirst + socket, row));
    mNameKey_ = Cell(tables::GD_ID_CrystalCoreAward_Name_String, row);
    mType_ = CellAs<CrystalType>(tables::GD_ID_CrystalCoreAward_CoreType_Int, row);
    mLevelExtraSkillDic_.clear();
    for (const ExtraSkill& skill : ExtraSkill::LinkedFrom(tables::GD_TYPE_CrystalCoreAward, row)) {
        // Of two bonuses with the same lock index, the first is kept.
        mLevelExtraSkillDic_.try_emplace(skill.mLockIndex_, skill);
    }
}

std::string CrystalInlaidData::mName_() const {
    return Localizer::Get(mNameKey_);
}

bool CrystalInlaidData::IsSlotUnlocked(int socket) const {
    // A socket that was never unlocked has no entry and counts as locked.
    const bool* unlocked = mSlotUnlockDic_.TryGet(socket);
    return unlocked && *unlocked;
}

void CrystalInlaidData::EquipCrystal(int socket, std::shared_ptr<CrystalData> crystal) {
    mSlotInlaidDic_[socket] = std::move(crystal);
    Refresh();
}

void CrystalInlaidData::UnloadCrystal(int socket) {
    mSlotInlaidDic_.erase(socket);
    Refresh();
}

std::shared_ptr<CrystalData> CrystalInlaidData::GetCrystalData(int socket) const {
    const auto* crystal = mSlotInlaidDic_.TryGet(socket);
    return crystal ? *crystal : nullptr;
}

// Two crystals of levels 2 and 3 share a bonus type, with base values 5 and 7: the merged base is
// 12, and the first one's power is multiplied by 5.
void CrystalInlaidData::Refresh() {
    mTotalLevel_ = 0;
    mCrystalExtraSkillDic_.clear();
    std::map<ExtraSkillType, int> levelSums;
    for (const auto& [socket, crystal] : mSlotInlaidDic_) {
        if (!crystal) continue;
        mTotalLevel_ += crystal->mLevel_;
        for (const ExtraSkill& skill : crystal->mExtraSkillList_) {
            // The map holds a copy, so adding to it leaves the crystal's own bonus unchanged.
            const auto [merged, isFirst] = mCrystalExtraSkillDic_.try_emplace(skill.mABTtype_, skill);
            if (!isFirst) merged->second.mBaseVal_ += skill.mBaseVal_;
            levelSums[skill.mABTtype_] += crystal->mLevel_;
        }
    }
    // Done once per type after the loop, when the level sums are complete.
    for (auto& [type, skill] : mCrystalExtraSkillDic_) skill.mPowerVal_ *= levelSums[type];
}
