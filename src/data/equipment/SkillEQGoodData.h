#pragma once

#include "data/equipment/BaseEquipmentData.h"

/// A skill module: it carries a stage skill, and adds either HP or attack.
class SkillEQGoodData final : public BaseEquipmentData {
public:
    void Init(int typeIndex, int dataIndex) override;
    AdditionType GetAdditionType() const override { return mAdditionType_; }
    int GetBaseValue() const override { return mAdditionVal_; }
    int GetChangeValue() const override { return mAdditionChangeVal_; }
    void GetSkillBack(SpriteCallback callback) const override {
        LoadSprite(mIconSkillBgSpritePath_, std::move(callback));
    }

    std::string mIconSkillBgSpritePath_;
    AdditionType mAdditionType_ = AdditionType::eNone;
    int mAdditionVal_ = 0;
    int mAdditionChangeVal_ = 0;
};
