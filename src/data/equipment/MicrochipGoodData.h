#pragma once

#include "data/equipment/BaseEquipmentData.h"

/// A chip: some attack, and the bonuses that it is really worn for.
class MicrochipGoodData final : public BaseEquipmentData {
public:
    void Init(int typeIndex, int dataIndex) override;
    AdditionType GetAdditionType() const override { return AdditionType::eAtk; }
    int GetBaseValue() const override { return mAtkVal_; }
    int GetChangeValue() const override { return mAtkLvUpChangeVal_; }

    int mAtkVal_ = 0;
    int mAtkLvUpChangeVal_ = 0;
};
