#pragma once

#include "data/items/BaseItemData.h"

class PlayerPlaneData;

/// A plane as a reward.
class PlaneItemData final : public BaseItemData {
public:
    void Init(int typeIndex, int dataIndex) override;
    /// Empty without a plane record.
    std::string mName_() const override;
    void GetGiftShowIcon(SpriteCallback callback) const { LoadSprite(mPlaneShowSpritePath_, std::move(callback)); }
    const std::shared_ptr<PlayerPlaneData>& GetPlaneData() const { return mPlaneData_; }

    /// The player's own record of the plane; null if the grant was made before those.
    std::shared_ptr<PlayerPlaneData> mPlaneData_;
    std::string mPlaneShowSpritePath_;
};
