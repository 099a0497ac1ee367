#pragma once

#include "data/loading/RecordAssets.h"
#include "data/rules/QualityType.h"
#include "engine/core/base/Math.h"

/// The name, colour and frames of one quality.
class QualityData : public RecordAssets {
public:
    void Init(int row);
    void LoadIcon();
    bool AsyncDataReady() const { return IsAsyncDataReady(); }

    std::string mName_() const;
    engine::Color GetColor() const;
    void GetBackIcon(SpriteCallback callback) const { LoadSprite(mBackIconPath_, std::move(callback)); }
    void GetTypeIcon(SpriteCallback callback) const { LoadSprite(mTypeIconPath_, std::move(callback)); }

    QualityType mType_{};
    std::string mNameKey_;
    /// The frame behind an item, and the one behind the sign of its kind.
    std::string mBackIconPath_;
    std::string mTypeIconPath_;
    /// 0xRRGGBB
    int mColorNum_ = 0;
};
