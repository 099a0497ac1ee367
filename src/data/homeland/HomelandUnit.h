#pragma once

#include <string>

#include "data/LevelValue.h"
#include "data/items/UnlockType.h"
#include "data/rules/QualityType.h"
#include "data/table/DataType.h"

/// What the table rows of the homeland's platforms, cannons and bosses have in common.
struct HomelandUnit {
    int GetAtkValue(int level) const { return LevelValue(mBaseAtk_, mAtkIncrease_, level); }
    int GetHpValue(int level) const { return LevelValue(mBaseHp_, mHpIncrease_, level); }

    /// The row.
    int mIndex_ = 0;
    int mBaseAtk_ = 0;
    int mAtkIncrease_ = 0;
    int mBaseHp_ = 0;
    int mHpIncrease_ = 0;
    int mMaxLevel_ = 0;
    QualityType mQualityType_{};
    /// The item that upgrades spend.
    RowRef mUpgradeUse_;
    bool isCanDestory_ = false;
    /// "folder/name.extension", where the name is that of a sprite in the kind's atlas.
    std::string mIconPath_;
    /// It can be obtained in play.
    bool mIsGetInGame_ = false;
};

/// A platform or a boss. Unlike a cannon it is no item: the player unlocks it once.
struct HomelandUnlockable : HomelandUnit {
    /// In the current language.
    std::string mDescribe_() const;

    // Text keys.
    std::string mName_;
    std::string mDescription_;
    UnlockType mUnlockType_{};
    int mUnlockValue_ = 0;
};
