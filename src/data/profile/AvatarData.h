#pragma once

#include "data/loading/RecordAssets.h"

/// A picture that the player can choose for the profile.
class AvatarData : public RecordAssets {
public:
    void Init(int row);
    void GetIcon(SpriteCallback callback) const { LoadSprite(mIconPath_, std::move(callback)); }
    void GetIconEN(SpriteCallback callback) const { LoadSprite(mIconENPath_, std::move(callback)); }

    int mIndex_ = 0;
    std::string mIconPath_;
    std::string mIconENPath_;
    bool mIsUnlcok_ = false;
};
