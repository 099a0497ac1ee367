#pragma once

#include "framework/collections/Shared.h"
#include "game/Facets.h"

class BaseItemData;
class DiamondSellInfo;
class DiamondShopData;
class GoldSellInfo;
class ItemData;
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

    /// A line of the dice board's star shop.
    struct DiceShopData {
        int mIndex_ = 0;
        /// Null where the row names no plain item.
        std::shared_ptr<ItemData> mItemData_;
        std::shared_ptr<ItemData> mConsumeStarItemData_;
        /// The group of the window that shows it.
        int mSortId_ = 0;
    };

    void InitVideoADShopData();
    /// The shop's chests, and its gem and gold packs.
    void InitShopData();
    void InitLevelFundData();
    void InitShopEpicAward();
    void InitDiamondShopData();
    void InitDiceShopData();

    const auto& GetGoldSellInfo() const { return mGoldSellDataList_; }
    const auto& GetDiamonSellInfo() const { return mDiamondSellDataList_; }
    const auto& GetLevelFundList() const { return mLevelFundList_; }
    const auto& GetLevelFundList2() const { return mLevelFundList2_; }
    const auto& GetLevelFundList3() const { return mLevelFundList3_; }
    const auto& GetLevelFundList4() const { return mLevelFundList4_; }
    const auto& GetShopEpicAwardList() const { return mShopEpicAwardDataList; }

    /// Null for a group that no line has.
    const std::vector<DiceShopData>* GetDiceShopDataBySortId(int id) const;
    /// The lowest price in stars, or 0 without lines.
    int GetConsumeItemMinCount() const;

    /// The price of a piece of that row after `times` earlier purchases; from the last column on it stays. 0 for a row
    /// that the table lacks.
    int GetSelfServiceEquipPrice(int key, int times);
    /// How often the offer at that position has been bought.
    static int GetSelfServiceShopBoughtTimes(int index);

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
    /// Its star shop, in row order and by group.
    std::vector<DiceShopData> mDiceShopDataList_;
    OrderedMap<int, std::vector<DiceShopData>> mDiceShopDataDic_;
};
