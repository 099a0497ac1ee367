#pragma once

#include "data/items/BaseItemData.h"

/// A timed box as a reward. It has an icon but no name; the TimeLimitBox of the same row has that.
class LimitTimeBoxData final : public BaseItemData {
public:
    void Init(int typeIndex, int dataIndex) override;
};
