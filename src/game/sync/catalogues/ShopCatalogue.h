#pragma once

#include "framework/collections/Shared.h"
#include "game/Facets.h"

class BaseItemData;
class DiamondSellInfo;
class DiamondShopData;
class GoldSellInfo;
class LevelFund;
class ShopEpicAwardData;

/// A facet of GameRunningData: what the shops sell, as the tables have it.
class ShopCatalogue {
public:
    enum class VideoADItemUnlockType { eNone = -1, eStageProgress, eWeekend };
    /// Goods that are had for watching advertisements.
    struct VideoADShopItem {
        /// The player has come far enough for it.
        bool CheckVaild() const;

        std::shared_ptr<BaseItemData> mItemSrc_;
        int mDataIndex_ = 0;
        int mSrcCount_ = 0;
        int mWatchADCount_ = 0;
        VideoADItemUnlockType mUnlockType_{};
        int mUnlockValue_ = 0;
    };

    void InitVideoADShopData();
    /// The shop's chests, and its gem and gold packs.
    void InitShopData();
    void InitLevelFundData();
    void InitShopEpicAward();
    void InitDiamondShopData();

    // A fund by its number: 2, 3 and 4 are the second to the fourth, anything else the first.
    int GetLevelFundReturnGemCount(int index) const;
    bool IsLevelFundClaimedAll(int index) const;
    /// The claimed steps of the first two funds, and of the other two, one bit for each in the order of the lists.
    std::vector<bool> mLevelFundGetBits() const;
    void mLevelFundGetBits(const std::vector<bool>& bits);
    std::vector<bool> mNewLevelFundGetBits() const;
    void mNewLevelFundGetBits(const std::vector<bool>& bits);
    /// Null for a shelf that the table lacks.
    std::shared_ptr<DiamondShopData> GetDiamondShopDataByType(int shopType) const;

    SharedList<VideoADShopItem> mVideoADShopItemDataList_;
    SharedList<GoldSellInfo> mGoldSellDataList_;
    SharedList<DiamondSellInfo> mDiamondSellDataList_;
    SharedMap<int, DiamondShopData> mDiamondShopDataDic_;
    SharedList<ShopEpicAwardData> mShopEpicAwardDataList;
    /// The prices of each row of the self-service shop.
    OrderedMap<int, std::vector<int>> mSelfServiceEquipPriceDic_;

    /// The steps of the four growth funds.
    SharedList<LevelFund> mLevelFundList_;
    SharedList<LevelFund> mLevelFundList2_;
    SharedList<LevelFund> mLevelFundList3_;
    SharedList<LevelFund> mLevelFundList4_;

    /// The prizes on the dice board.
    SharedList<BaseItemData> mDiceDataList_;
};
