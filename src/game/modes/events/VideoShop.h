#pragma once

#include <vector>

#include "game/Facets.h"

class ArchiveData;

/// A facet of GameManager: the four goods that are on offer for watching advertisements.
class VideoShop {
public:
    struct Slot {
        /// A position in the ShopCatalogue's mVideoADShopItemDataList_.
        int item = 0;
        int watched = 0;

        bool operator==(const Slot&) const = default;
    };

    /// Stocks the slots, and saves. Only a new day brings the weekend's goods, and it leaves the refresh time alone.
    void InitVideoADShopRunningData(bool dayChange);
    /// Works out the red dot. With `onlyTime` it only points to a refresh that has come due, and that only once.
    void CheckVideoADShopMarkHint(bool onlyTime);

    // A slot that does not exist gives none, or 0.
    std::optional<Slot> GetVideoADShopItemData(int slot) const;
    int GetVideoADShopRunningDataCurrentValue(int slot) const;
    /// Counts one more advertisement, and gives the new count. Saves nothing.
    int UpdateVideoADShopRunningData(int slot);

    void SaveVideoADShopData(ArchiveData* data, bool isDirectSave) const;
    void LoadVideoADShopData(const ArchiveData* data);

    std::vector<Slot> mVideoADShopList_;
    /// Milliseconds.
    int64_t mLastRefreshVideoADShopTimeStamp_ = 0;
    int mRefreshVideoADShopLimitHour_ = 24;
    bool IsShowVideoADShopMark = true;
    bool mHadHintVideoCanRefresh_ = false;

private:
    void StockAfresh();
};
