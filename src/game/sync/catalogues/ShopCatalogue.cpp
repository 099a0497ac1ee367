#include "game/sync/catalogues/ShopCatalogue.h"

#include "data/Tables.h"
#include "data/shop/DiamondShopData.h"
#include "data/shop/LevelFund.h"
#include "data/shop/SellInfo.h"
#include "data/shop/ShopEpicAwardData.h"
#include "framework/collections/Lookup.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/rewards/TreasureChests.h"
#include "tables/EpicChestAward.h"
#include "tables/GemPack.h"
#include "tables/GemShelf.h"
#include "tables/GoldPack.h"
#include "tables/GrowthFund.h"
#include "tables/VeteranFund.h"
#include "tables/VideoShop.h"

namespace {

using Funds = SharedList<LevelFund>;

int GemsOf(const Funds& fund) {
    int gems = 0;
    for (const auto& step : fund) gems += step->mGenCount_;
    return gems;
}

std::vector<bool> BitsOf(const Funds& first, const Funds& second) {
    std::vector<bool> bits;
    for (const Funds* fund : {&first, &second}) {
        for (const auto& step : *fund) bits.push_back(step->mGotTag_);
    }
    return bits;
}

/// A shorter array clears the steps that it does not reach.
void SetBits(Funds& first, Funds& second, const std::vector<bool>& bits) {
    size_t at = 0;
    for (Funds* fund : {&first, &second}) {
        for (const auto& step : *fund) {
            step->mGotTag_ = at < bits.size() && bits[at];
            ++at;
        }
    }
}

}  // namespace

bool ShopCatalogue::VideoADShopItem::CheckVaild() const {
    return mUnlockType_ != VideoADItemUnlockType::eStageProgress ||
           Running<PlayerProgress>().mAchieveStage_ >= mUnlockValue_;
}

void ShopCatalogue::InitVideoADShopData() {
    namespace column = tables::VideoShop;
    mVideoADShopItemDataList_.clear();
    for (int row = 0; row < RowCount(column::kTable); ++row) {
        const RowRef goods = Cell(column::Goods, row);
        const int count = Cell(column::Count, row);
        if (count <= 0) continue;
        mVideoADShopItemDataList_.push_back(std::make_shared<VideoADShopItem>(
            VideoADShopItem{.mItemSrc_ = Storage::CreateBaseItem(goods.table, goods.row, count),
                            .mDataIndex_ = row,
                            .mSrcCount_ = count,
                            .mWatchADCount_ = Cell(column::Views, row),
                            .mUnlockType_ = CellAs<VideoADItemUnlockType>(column::Unlock, row),
                            .mUnlockValue_ = Cell(column::Stage, row)}));
    }
}

void ShopCatalogue::InitShopData() {
    Running<TreasureChests>().InitTreasureBoxes();
    mDiamondSellDataList_ = RecordsOf<DiamondSellInfo>(tables::GemPack::kTable);
    mGoldSellDataList_ = RecordsOf<GoldSellInfo>(tables::GoldPack::kTable);
}

void ShopCatalogue::InitLevelFundData() {
    const auto file = [](TableId table, Funds& first, Funds& second, void (LevelFund::*init)(int)) {
        first.clear();
        second.clear();
        for (int row = 0; row < RowCount(table); ++row) {
            auto step = std::make_shared<LevelFund>();
            (*step.*init)(row);
            if (step->mType_ == 1) first.push_back(step);
            if (step->mType_ == 2) second.push_back(step);
        }
    };
    file(tables::GrowthFund::kTable, mLevelFundList_, mLevelFundList2_, &LevelFund::Init);
    file(tables::VeteranFund::kTable, mLevelFundList3_, mLevelFundList4_, &LevelFund::InitNew);
}

void ShopCatalogue::InitShopEpicAward() {
    mShopEpicAwardDataList = RecordsOf<ShopEpicAwardData>(tables::EpicChestAward::kTable);
}

void ShopCatalogue::InitDiamondShopData() {
    mDiamondShopDataDic_ = ByPosition(RecordsOf<DiamondShopData>(tables::GemShelf::kTable));
}

int ShopCatalogue::GetLevelFundReturnGemCount(int index) const {
    switch (index) {
        case 4:
            return GemsOf(mLevelFundList4_);
        case 3:
            return GemsOf(mLevelFundList3_);
        case 2:
            return GemsOf(mLevelFundList2_);
        default:
            return GemsOf(mLevelFundList_);
    }
}

bool ShopCatalogue::IsLevelFundClaimedAll(int index) const {
    const Funds& fund = index == 4   ? mLevelFundList4_
                        : index == 3 ? mLevelFundList3_
                        : index == 2 ? mLevelFundList2_
                                     : mLevelFundList_;
    return std::ranges::all_of(fund, [](const auto& step) { return step->mGotTag_; });
}

std::vector<bool> ShopCatalogue::mLevelFundGetBits() const {
    return BitsOf(mLevelFundList_, mLevelFundList2_);
}

void ShopCatalogue::mLevelFundGetBits(const std::vector<bool>& bits) {
    SetBits(mLevelFundList_, mLevelFundList2_, bits);
}

std::vector<bool> ShopCatalogue::mNewLevelFundGetBits() const {
    return BitsOf(mLevelFundList3_, mLevelFundList4_);
}

void ShopCatalogue::mNewLevelFundGetBits(const std::vector<bool>& bits) {
    SetBits(mLevelFundList3_, mLevelFundList4_, bits);
}

std::shared_ptr<DiamondShopData> ShopCatalogue::GetDiamondShopDataByType(int shopType) const {
    return FindOrEmpty(mDiamondShopDataDic_, shopType);
}
