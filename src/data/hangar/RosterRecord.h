#pragma once

#include "data/LevelValue.h"
#include "data/items/UnlockType.h"
#include "data/loading/RecordAssets.h"

/// What planes and pilots have in common. There is one record for each row, owned or not, for the whole run.
class RosterRecord : public RecordAssets {
public:
    using UnlockType = ::UnlockType;

    std::string mName_() const;
    std::string mDescription_() const;
    // At its level, without any bonus.
    int GetRealAtkValue() const { return LevelValue(mAtkBaseVal_, mAtkChangeVal_, mLv_); }
    int GetRealHpValue() const { return LevelValue(mHpBaseVal_, mHpChangeVal_, mLv_); }

    /// The row.
    int mDataIndex_ = 0;
    std::string mNameKey_;
    std::string mDescriptionKey_;
    int mLv_ = 0;
    int mHpBaseVal_ = 0;
    int mHpChangeVal_ = 0;
    int mAtkBaseVal_ = 0;
    int mAtkChangeVal_ = 0;
    UnlockType mCostType_{};
    int mCostVal_ = 0;
    /// The player owns it.
    bool mGotTag_ = false;

protected:
    /// Not owned, and at level 1.
    void Reset(int row);
};
