#pragma once

#include <memory>
#include <vector>

class BaseItemData;

/// Goods that world-boss coins can be exchanged for.
struct WorldBossItemData {
    WorldBossItemData(std::shared_ptr<BaseItemData> item, int consume, int conversion, int limit, int index)
        : mItemData_(std::move(item)),
          mConsumeCount_(consume),
          mConversionCount_(conversion),
          mCanConversionCount_(limit),
          mRemainConversionCount_(limit),
          mIndex_(index) {}

    std::shared_ptr<BaseItemData> mItemData_;
    /// What one exchange takes, and what it gives.
    int mConsumeCount_;
    int mConversionCount_;
    /// The exchanges of a week, and those that are left.
    int mCanConversionCount_;
    int mRemainConversionCount_;
    /// The position of its link, by which the server knows it.
    int mIndex_;
};

/// The exchange's shelf of one week.
class WorldBossConversion {
public:
    void Init(int row);

    std::vector<std::shared_ptr<WorldBossItemData>> mWorldBossItemDataList_;
};
