#pragma once

#include "data/homeland/HomelandUnit.h"
#include "data/items/BaseItemData.h"

/// A kind of cannon for the homeland, and the item by which one is granted.
class HomelandCannonData final : public BaseItemData, public HomelandUnit {
public:
    void Init(int typeIndex, int dataIndex) override;
    /// Always calls back, at once: with null while the cannon atlas is not loaded or lacks the sprite.
    void GetIcon(SpriteCallback callback) const override;

    /// The platform's energy that it takes.
    int mEnergyLimit_ = 0;
    int mEnergyLimitIncrease_ = 0;
    std::string mNormalEmitterPath_;
    std::string mRampageEmitterPath_;
    std::string mCannonTemplatePath_;
    /// The behaviour while it rampages, or -1.
    int mCrazyAI_ = 0;
    /// Rows and counts.
    std::vector<std::pair<int, int>> mDismantleItemList_;
    /// The row that forging gives, or -1.
    int mForgeIndex_ = 0;
    std::string mThumbnail_;
    int mLevel_ = 1;
};
