#pragma once

#include "data/loading/IconRecord.h"
#include "data/rules/TalentType.h"

/// One talent, with the level that the player has in it.
class TalentSkill : public IconRecord {
public:
    void Init(int index);

    /// The name and the level.
    std::string ToString() const;
    std::string mName_() const;
    std::string mDetail_() const;
    std::string mDescription_() const;
    void GetBackIcon(SpriteCallback callback) const { LoadSprite(mBackIconPath_, std::move(callback)); }

    TalentType mType_{};
    std::string mNameKey_, mDetailKey_, mDescriptionKey_;
    std::string mBackIconPath_;
    /// The value at level 1, and what each further level adds.
    int mBaseVal_ = 0;
    int mChangeVal_ = 0;
    int mMaxLv_ = 0;
    int mLv_ = 0;
    /// What it adds to the combat power.
    int mPowerValue_ = 0;
};

/// The price of the next talent level. Its row is the number of levels bought so far.
class TalentUpgradeData {
public:
    void Init(int row);

    int mCostGold_ = 0;
    /// The row that follows; -1 at the end.
    int mNextLv_ = 0;
    /// The rank that it needs.
    int mLvLimit_ = 0;
};
