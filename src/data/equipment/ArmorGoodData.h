/*
 * Feeds hull HP into the level arithmetic of BaseEquipmentData: because it names eHp as its stat,
 * GetHpValue grows from the two numbers here and GetAtkValue gives 0.
 */
#pragma once

#include "data/equipment/BaseEquipmentData.h"

/// The plane's hull plating.
class ArmorGoodData final : public BaseEquipmentData {
public:
    void Init(int typeIndex, int dataIndex) override;
    AdditionType GetAdditionType() const override { return AdditionType::eHp; }
    int GetBaseValue() const override { return mHpVal_; }
    int GetChangeValue() const override { return mHpLvUpChangeVal_; }
    std::string GetSpecialShowFXEffect() const override { return mSpecialFxEffecPath; }

    std::string mSpecialFxEffecPath;
    int mHpVal_ = 0;
    int mHpLvUpChangeVal_ = 0;
};
