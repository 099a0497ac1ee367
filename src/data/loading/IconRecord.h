#pragma once

#include "data/loading/RecordAssets.h"

/// The base of a record with an icon.
class IconRecord : public RecordAssets {
public:
    void GetIcon(SpriteCallback callback) const { LoadSprite(mIconPath_, std::move(callback)); }

    std::string mIconPath_;

protected:
    /// Also marks the record ready, so it comes last in an Init.
    void LoadIconAsync(std::string key) {
        mIconPath_ = std::move(key);
        MarkAsyncDataReady();
    }
};
