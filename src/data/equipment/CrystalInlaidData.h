#pragma once

#include <memory>

#include "data/equipment/EquipmentTypes.h"
#include "data/skills/ExtraSkill.h"
#include "engine/core/base/OrderedMap.h"

class CrystalData;

/// The sockets of one equipment position, the crystals in them, and the bonuses that those give.
class CrystalInlaidData {
public:
    static constexpr int kSocketCount = 4;

    /// A fresh group of locked, empty sockets for each equipment position, by its index, kept by no one.
    static engine::OrderedMap<int, std::shared_ptr<CrystalInlaidData>> GetCrystalBaseInlaidData();

    void Init(int row);
    std::string mName_() const;

    void UnlockSlot(int socket) { mSlotUnlockDic_[socket] = true; }
    bool IsSlotUnlocked(int socket) const;
    /// Replaces the crystal that is there.
    void EquipCrystal(int socket, std::shared_ptr<CrystalData> crystal);
    void UnloadCrystal(int socket);
    /// Null for an empty socket.
    std::shared_ptr<CrystalData> GetCrystalData(int socket) const;
    /// Adds up the levels and bonuses of the crystals again.
    void Refresh();

    int mIndex_ = 0;
    CrystalType mType_{};
    /// The diamonds that unlock each socket.
    std::vector<int> mGemCostList;
    std::string mNameKey_;
    int mTotalLevel_ = 0;
    /// By the total level that unlocks them.
    engine::OrderedMap<int, ExtraSkill> mLevelExtraSkillDic_;
    /// The crystals' own bonuses, merged.
    engine::OrderedMap<ExtraSkillType, ExtraSkill> mCrystalExtraSkillDic_;
    engine::OrderedMap<int, bool> mSlotUnlockDic_;
    engine::OrderedMap<int, std::shared_ptr<CrystalData>> mSlotInlaidDic_;
};
