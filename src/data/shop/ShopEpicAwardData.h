#pragma once

#include <memory>
#include <vector>

class BaseEquipmentData;
class ItemData;

/// A prize for opening a number of epic chests: one of its pieces, or a random one.
class ShopEpicAwardData {
public:
    void Init(int row);

    int mIndex_ = 0;
    /// The openings that it takes.
    int mCount_ = 0;
    std::vector<std::shared_ptr<BaseEquipmentData>> mEquipList_;
    std::shared_ptr<ItemData> mRandEquipData_;
};
