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
