#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/OrderedMap.h"
#include "game/Facets.h"

class BaseItemData;
class ItemData;

/// A facet of GameManager: the endless mode's bronze and gold chests, which open a while after they are won. Times
/// are seconds since 1970.
class FreeChests {
public:
    struct ChestData {
        /// From the start of the chest's timer until it opens.
        int mOpenSeconds = 0;
        /// Award group to its candidates: one of each group is drawn.
        OrderedMap<int, std::vector<std::shared_ptr<BaseItemData>>> mAwards;
        /// Gems for each started minute left, to open it at once.
        int mPrice = 0;

        /// One candidate of each group; a plain item's count grows by up to half of it, rounded up.
        std::vector<std::shared_ptr<BaseItemData>> GetAwards() const;
    };

    /// Reads the two chests from their table; run when the static tables are set up.
    void LoadChestData();
    /// Rebuilds the records of the chests held, and tells the windows.
    void CheckChestData();

    const ChestData& mBronzeChestData() const { return mChestDataList.at(0); }
    const ChestData& mGoldChestData() const { return mChestDataList.at(1); }
    /// -1 while the chest's timer has not started; otherwise the seconds left, at least 0.
    int RemainingBronzeChestTime() const;
    int RemainingGoldChestTime() const;
    /// "--:--:--" while the timer has not started.
    std::string ReamingBronzeChestTimeStr() const;
    std::string ReamingGoldChestTimeStr() const;
    std::shared_ptr<ItemData> BronzeChestItemData();
    std::shared_ptr<ItemData> GoldChestItemData();
    void BronzeChestItemData(std::shared_ptr<ItemData> data) { mBronzeChestItemData = std::move(data); }
    void GoldChestItemData(std::shared_ptr<ItemData> data) { mGoldChestItemData = std::move(data); }

    /// A chest that is held has opened: the endless mode's hints light up.
    bool AnyChestReady();

    std::vector<ChestData> mChestDataList;

private:
    static int Remaining(int64_t timerStart, const ChestData& chest);
    static std::string RemainingText(int seconds);

    std::shared_ptr<ItemData> mBronzeChestItemData;
    std::shared_ptr<ItemData> mGoldChestItemData;
};
