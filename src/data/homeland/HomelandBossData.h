#pragma once

#include <vector>

#include "data/homeland/HomelandUnit.h"

/// What a homeland boss gains at some level.
struct HomelandBossUpgradeAttributeData {
    /// The rows of the table GuardianBonus: the guns and the ways of moving of level 20 and of level 80 are two rows,
    /// so that each says what its level adds.
    enum class HLBossUpgradeAttributeDataType { mAtk, mHp, mEmitterUp, mAtkAndHp, mEmitterHunt };

    void Init(int row, int targetLevel, int attack, int hp);
    /// In the current language, with those of the two values that are not 0.
    std::string mDescribe_() const;

    /// The key of a pattern.
    std::string mDescription_;
    /// It strengthens the whole homeland.
    bool mIsAll_ = false;
    int mAtkValue_ = 0;
    int mHpValue_ = 0;
    int mTargetLv_ = 0;
    HLBossUpgradeAttributeDataType mType_{};
};

/// A kind of boss that guards a homeland.
struct HomelandBossData : HomelandUnlockable {
    void Init(int row);
    // What it adds to the whole homeland at that level.
    int GetAllAtkValue(int level) const;
    int GetAllHpValue(int level) const;

    std::string mHomeBossTemplatePath_;
    /// How it fights at first, from level 20, and from level 80. An AI is -1 for none.
    std::string mNormalEmitterPath_, mFortyEmitterPath_, mSeventyEmitterPath_;
    int mNormalAI_ = 0, mFortyAI_ = 0, mSeventyAI_ = 0;
    /// Its model in windows.
    std::string mShowBossTemplatePath_;
    int mPartAtkRate_ = 0;
    int mPartHpRate_ = 0;
    /// By level.
    std::vector<HomelandBossUpgradeAttributeData> mLinkDataList_;
};
