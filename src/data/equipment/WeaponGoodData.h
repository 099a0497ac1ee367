#pragma once

#include <set>

#include "data/equipment/BaseEquipmentData.h"

/// The plane's main gun.
class WeaponGoodData final : public BaseEquipmentData {
public:
    void Init(int typeIndex, int dataIndex) override;
    AdditionType GetAdditionType() const override { return AdditionType::eAtk; }
    int GetBaseValue() const override { return mAtkVal_; }
    int GetChangeValue() const override { return mAtkLvUpChangeVal_; }
    /// The stage skills that are never offered while this weapon is worn.
    std::set<int> GetExcludeStageSkillTypeSet() const;

    int mLinkedEmitterGroupIndex_ = 0;
    int mAtkVal_ = 0;
    int mAtkLvUpChangeVal_ = 0;
    /// One for each of the five stages that the weapon goes through in a battle.
    std::vector<int> mFinalDmgPercentVal_;
};
