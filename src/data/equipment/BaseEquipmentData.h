#pragma once

#include <vector>

#include "data/equipment/EquipmentTypes.h"
#include "data/items/BaseItemData.h"
#include "data/rules/QualityType.h"
#include "data/skills/ExtraSkill.h"

class StageSkill;

/// One piece of equipment. Its level, suit and marks change in place; the rest stays as its row has it.
class BaseEquipmentData : public BaseItemData {
public:
    /// The server's id of a piece is the sum of its table and row, each times its factor, and its level.
    static constexpr int kItemIdTableFactor = 1000000;
    static constexpr int kItemIdRowFactor = 1000;

    enum class AdditionType { eNone = -1, eHp, eAtk };

    /// The kind of equipment in that table; eNone for any other table.
    static GoodType GoodTypeOf(int table);

    std::string ToString() const override;
    /// Throws std::invalid_argument for a table that holds no equipment.
    void Init(int typeIndex, int dataIndex) override;
    /// With the suit's name in front, if it has one.
    std::string mName_() const override;
    bool Visit(Json& obj) const override;
    void LoadBy(const Json& obj) override;

    /// Which stat the piece adds to.
    virtual AdditionType GetAdditionType() const { return AdditionType::eNone; }
    /// At the piece's level, raised by the fraction v and rounded up; 0 for the stat that it does not add to.
    virtual int GetAtkValue(float v) const { return LevelValueOf(AdditionType::eAtk, v); }
    virtual int GetHpValue(float v) const { return LevelValueOf(AdditionType::eHp, v); }
    /// The stat at level 1, and for each level after it.
    virtual int GetBaseValue() const { return 0; }
    virtual int GetChangeValue() const { return 0; }
    virtual std::string GetSpecialShowFXEffect() const { return {}; }

    /// The quality whose frame it is shown in.
    QualityType mQualityTypeIncludeSuit_() const { return mSuitIndex_ > 0 ? QualityType::eSuit : mQualityType_; }
    /// A worn piece is never new.
    bool mNew_() const { return mNewMark_ && !mEquiped_; }
    void SetNew(bool isNew) { mNewMark_ = isNew; }
    /// The same row, level and suit.
    bool IsSameEquipment(const BaseEquipmentData& other) const;
    // Only the active skills count.
    bool IsHaveExtraSkill(ExtraSkillType type) const;
    int GetExtraSkillValue(ExtraSkillType type) const;

    int mLv_ = 1;
    int mLvUpMaxLvVal_ = 0;
    QualityType mQualityType_{};
    std::string mQualityName;
    GoodType mGoodType_{};
    bool mEquiped_ = false;
    bool mDismantle_ = false;
    std::vector<ExtraSkill> mExtraSkillList_;
    /// Previews of what better tiers of the piece have: lock index 1 is rare, 2 epic and 3 legendary.
    std::vector<ExtraSkill> mLockedExtraSkillList_;
    /// What dismantling gives back: item rows and counts.
    std::vector<std::pair<int, int>> mDismantleList_;
    std::shared_ptr<StageSkill> mAtachSkill_;
    /// The row of the same table that forging gives, or -1.
    int mForgeIndex_ = 0;
    /// 0 for none.
    int mSuitIndex_ = 0;
    /// Kept for the forge windows.
    int mForceState_ = 0;
    /// Seconds; set only on the piece of a paid offer.
    int64_t mPaymentTime_ = 0;
    /// The key of its price in the self-service shop.
    int mSelfPriceIndex_ = 0;

private:
    int LevelValueOf(AdditionType stat, float rise) const;
    void ReadLinks(const std::vector<DataLinkList>& links);

    bool mNewMark_ = false;
};
