#pragma once

#include "data/equipment/EquipmentTypes.h"
#include "data/items/BaseItemData.h"
#include "data/rules/QualityType.h"
#include "data/skills/ExtraSkill.h"

/// A stack of crystals, which are set into the sockets of one kind of equipment.
class CrystalData final : public BaseItemData {
public:
    void Init(int typeIndex, int dataIndex) override;

    CrystalType mCrystalType = CrystalType::eNone;
    int mLevel_ = 0;
    /// The row that forging three of these gives, or -1.
    int mForgeIndex_ = -1;
    QualityType mQualityType_{};
    std::vector<ExtraSkill> mExtraSkillList_;
    // Kept for the crystal windows.
    int mForgeState_ = 0;
    int mForgeSameCount_ = 0;
};
