#pragma once

#include <vector>

#include "data/hangar/ExtraAB.h"
#include "data/hangar/RosterRecord.h"

/// A plane that the player can fly.
class PlayerPlaneData : public RosterRecord {
public:
    void Init(int row);

    // With the flat bonuses of all the planes that the player owns.
    int GetAtkValue() const;
    int GetHpValue() const;
    int GetDelegatePower() const { return mDelegateBasePower_ + mDelegateLevelPower_ * mLv_; }
    /// Upgrades are open, the player's rank allows the next level, and the player can pay for it.
    bool IsAchieveUpgradeContidions() const;

    void GetLockedIcon(SpriteCallback callback) const { LoadSprite(mLockedIconPath_, std::move(callback)); }
    void GetUnLockedIcon(SpriteCallback callback) const { LoadSprite(mUnLockedIconPath_, std::move(callback)); }
    void GetQualityIcon(SpriteCallback callback) const { LoadSprite(mQualityIconPath_, std::move(callback)); }
    void GetQualityBgImg(SpriteCallback callback) const { LoadSprite(mQualityBgImgPath_, std::move(callback)); }
    void GetQualityBgImg2(SpriteCallback callback) const { LoadSprite(mQualityBgImg2Path_, std::move(callback)); }

    std::string mLockedIconPath_, mUnLockedIconPath_;
    std::string mQualityIconPath_, mQualityBgImgPath_, mQualityBgImg2Path_;
    int mSortID_ = 0;
    std::string PlaneFxEffect;
    int mDefVal_ = 0;
    int mCriPercentVal_ = 0;
    /// A percentage: the whole multiplier of a critical hit.
    int mCriDmgVal_ = 0;
    std::string mModelPath_;
    std::string mVideoName_;
    /// The stage skills that it brings to battle, and the link values of each.
    std::vector<int> mSkillList_;
    std::vector<std::vector<int>> mSkillExtraLinkValues;
    std::vector<PlaneExtraAB> mABList_;
    int mDelegateBasePower_ = 0;
    int mDelegateLevelPower_ = 0;

private:
    void ReadStats(int row);
    void ReadLinks(int row);
    void ReadAssets(int row);
};
