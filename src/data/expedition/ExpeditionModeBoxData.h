#pragma once

#include <memory>
#include <vector>

class BaseItemData;

/// A box that is won on an expedition.
class ExpeditionModeBoxData {
public:
    void Init(int index);

    std::vector<std::shared_ptr<BaseItemData>> mRewardItemDataList_;
};
