#pragma once

#include "data/items/BaseItemData.h"

class PilotData;

/// A pilot as a reward.
class PilotItemData final : public BaseItemData {
public:
    void Init(int typeIndex, int dataIndex) override;
    /// Empty without a pilot record.
    std::string mName_() const override;
    void GetGiftShowIcon(SpriteCallback callback) const { GetIcon(std::move(callback)); }

    /// The player's own record of the pilot; null if the grant was made before those.
    std::shared_ptr<PilotData> mPilotData_;
};
