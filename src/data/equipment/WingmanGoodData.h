#pragma once

#include "data/equipment/BaseEquipmentData.h"

/// A drone that flies beside the plane and fires by itself.
class WingmanGoodData final : public BaseEquipmentData {
public:
    void Init(int typeIndex, int dataIndex) override;
    AdditionType GetAdditionType() const override { return AdditionType::eAtk; }
    int GetBaseValue() const override { return mAtkVal_; }
    int GetChangeValue() const override { return mAtkLvUpChangeVal_; }

    int mLinkedEmitterGroupIndex_ = 0;
    int mAtkVal_ = 0;
    int mAtkLvUpChangeVal_ = 0;
    int mFinalDmgPercentVal_ = 0;
};
