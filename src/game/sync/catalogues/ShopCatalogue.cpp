/*
 * Builds the shops' records from the tables and answers lookups on them: packs, gem shelves,
 * advertisement goods, growth funds, the dice star shop and self-service prices. The Init methods
 * rebuild their records from the tables, while the self-service prices are read at the first
 * question about them. Whether a fund's step was claimed is kept in the step itself and goes in
 * and out as a flat array of bits. InitLevelFundData must therefore run before bits are set, as
 * they can only land on steps that exist.
 */
#include "game/sync/catalogues/ShopCatalogue.h"

#include "data/Tables.h"
#include "data/items/ItemData.h"
#include "data/shop/DiamondShopData.h"
#include "data/shop/LevelFund.h"
#include "data/shop/SellInfo.h"
#include "data/shop/ShopEpicAwardData.h"
#include "framework/collections/Lookup.h"
#include "game/offers/EventCounters.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/rewards/TreasureChests.h"
#include "tables/DiceShop.h"
#include "tables/EpicChestAward.h"
#include "tables/GemPack.h"
#include "tables/GemShelf.h"
#include "tables/GoldPack.h"
#include "tables/GrowthFund.h"
#include "tables/SelfShopPrice.h"
#include "tables/VeteranFund.h"
#include "tables/VideoShop.h"

namespace {

using Funds = SharedList<LevelFund>;

/// The price of the first purchase to that of the 27th; a purchase after the 27th costs as much as the 27th.
constexpr auto kFirstSelfServicePrice = tables::GD_ID_SuperMarketPrice_buy_1_int;
// Both ends count, hence the one added. Prices are later read by adding a column number to the
// first one, which needs the price columns to stand side by side in the table.
constexpr int kSelfServicePriceColumns =
    tables::GD_ID_SuperMarketPrice_buy_27_int.index - kFirstSelfServicePrice.index + 1;
// Stops the build if the columns between the first and the last price are no longer exactly 27.
static_assert(kSelfServicePriceColumns == 27);

// Null when the created item is of another kind than ItemData, so callers must test the result
// before use.
std::shared_ptr<ItemData> PlainItem(RowRef goods, int count) {
    return std::dynamic_pointer_cast<ItemData>(Storage::CreateBaseItem(goods.table, goods.row, count));
}

// Adds up all steps, claimed or not, so the sum is what the whole fund gives back. An empty fund
// gives 0.
int GemsOf(const Funds& fund) {
    int gems = 0;
    for (const auto& step : fund) gems += step->mGenCount_;
    return gems;
}

// The second fund's bits follow directly on the first's. With 3 and 2 steps, bit 3 is the first
// step of the second fund. SetBits walks in the same order, and the two must change together.
std::vector<bool> BitsOf(const Funds& first, const Funds& second) {
    std::vector<bool> bits;
    for (const Funds* fund : {&first, &second}) {
        for (const auto& step : *fund) bits.push_back(step->mGotTag_);
    }
    return bits;
}

/// A shorter array clears the steps that it does not reach.
void SetBits(Funds& first, Funds& second, const std::vector<bool>& bits) {
    // Runs on across both funds and is not reset between them, to match the layout of BitsOf.
    size_t at = 0;
    for (Funds* fund : {&first, &second}) {
        for (const auto& step : *fund) {
            // The length is tested before the bit is read. With 5 steps and 3 bits, steps 3 and 4
            // become unclaimed.
            step->mGotTag_ = at < bits.size() && bits[at];
            ++at;
        }
    }
}

}  // namespace

// Only the stage kind has a condition; the other kinds pass whatever their value. With an unlock
// value of 20, stage 19 fails and stage 20 passes.
bool ShopCatalogue::VideoADShopItem::CheckVaild() const {
    return mUnlockType_ != VideoADItemUnlockType::eStageProgress ||
           Running<PlayerProgress>().mAchieveStage_ >= mUnlockValue_;
}

void ShopCatalogue::InitVideoADShopData() {
    mVideoADShopItemDataList_.clear();
    for (int row = 0; row < RowCount(tables::GD_TYPE_VideoShop); ++row) {
        const RowRef goods = Cell(tables::GD_ID_VideoShop_Item_Data, row);
        const int count = Cell(tables::GD_ID_VideoShop_Value_Int, row);
        // A row without a count is left out, so a place in the list need not be the row. If row 1
        // of three has a count of 0, the second entry carries 2 in mDataIndex_.
        if (count <= 0) continue;
        mVideoADShopItemDataList_.push_back(std::make_shared<VideoADShopItem>(
            VideoADShopItem{.mItemSrc_ = Storage::CreateBaseItem(goods.table, goods.row, count),
                            .mDataIndex_ = row,
                            .mSrcCount_ = count,
                            .mWatchADCount_ = Cell(tables::GD_ID_VideoShop_ADTimes_Int, row),
                            .mUnlockType_ = CellAs<VideoADItemUnlockType>(tables::GD_ID_VideoShop_Unlock_List, row),
                            .mUnlockValue_ = Cell(tables::GD_ID_VideoShop_UnlockValue_Int, row)}));
    }
}

// Also has the TreasureChests facet set up its boxes, so a call changes more than the two lists
// here.
void ShopCatalogue::InitShopData() {
    Running<TreasureChests>().InitTreasureBoxes();
    mDiamondSellDataList_ = RecordsOf<DiamondSellInfo>(tables::GD_TYPE_Shop_diamond);
    mGoldSellDataList_ = RecordsOf<GoldSellInfo>(tables::GD_TYPE_Shop_gold);
}

void ShopCatalogue::InitLevelFundData() {
    // One loop serves both tables; the pointer to a method chooses how a row is read into its
    // step.
    const auto file = [](TableId table, Funds& first, Funds& second, void (LevelFund::*init)(int)) {
        first.clear();
        second.clear();
        for (int row = 0; row < RowCount(table); ++row) {
            auto step = std::make_shared<LevelFund>();
            (*step.*init)(row);
            // The type is known only once the row has been read. A row of a type other than 1 or 2
            // ends up in neither fund.
            if (step->mType_ == 1) first.push_back(step);
            if (step->mType_ == 2) second.push_back(step);
        }
    };
    // The first table fills funds 1 and 2, the second funds 3 and 4. The new steps replace the old
    // ones along with their claimed tags.
    file(tables::GD_TYPE_GrowthFund, mLevelFundList_, mLevelFundList2_, &LevelFund::Init);
    file(tables::GD_TYPE_GrowthFundNew, mLevelFundList3_, mLevelFundList4_, &LevelFund::InitNew);
}

void ShopCatalogue::InitShopEpicAward() {
    mShopEpicAwardDataList = RecordsOf<ShopEpicAwardData>(tables::GD_TYPE_TotalDrawBox);
}

void ShopCatalogue::InitDiamondShopData() {
    mDiamondShopDataDic_ = ByPosition(RecordsOf<DiamondShopData>(tables::GD_TYPE_DailyShop));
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
    // A fund without steps counts as claimed in full, since all_of holds over an empty list.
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

void ShopCatalogue::InitDiceShopData() {
    mDiceShopDataList_.clear();
    mDiceShopDataDic_.clear();
    for (int row = 0; row < RowCount(tables::GD_TYPE_Event_DiceShop); ++row) {
        mDiceShopDataList_.push_back(
            {.mIndex_ = row,
             .mItemData_ = PlainItem(Cell(tables::GD_ID_Event_DiceShop_Item_Data, row),
                                     Cell(tables::GD_ID_Event_DiceShop_Value_Int, row)),
             .mConsumeStarItemData_ = PlainItem(Cell(tables::GD_ID_Event_DiceShop_NeedItem_Data, row),
                                                Cell(tables::GD_ID_Event_DiceShop_Cost_Int, row)),
             .mSortId_ = Cell(tables::GD_ID_Event_DiceShop_Rank_Int, row)});
    }
    // The groups hold copies of the lines that share their items. A later change to a line in the
    // list does not reach its copy here. Within a group the lines keep their row order.
    for (const DiceShopData& line : mDiceShopDataList_) mDiceShopDataDic_[line.mSortId_].push_back(line);
}

// The pointer leads into the map itself and is good only until InitDiceShopData clears it.
const std::vector<ShopCatalogue::DiceShopData>* ShopCatalogue::GetDiceShopDataBySortId(int id) const {
    const auto found = mDiceShopDataDic_.find(id);
    return found == mDiceShopDataDic_.end() ? nullptr : &found->second;
}

int ShopCatalogue::GetConsumeItemMinCount() const {
    int least = 0;
    for (const DiceShopData& line : mDiceShopDataList_) {
        const int price = line.mConsumeStarItemData_ ? line.mConsumeStarItemData_->mCount_ : 0;
        // A least price below 1 means that none has been taken yet, so the first line sets it.
        // Prices of 30, 20 and 25 leave 30, then 20, then 20.
        if (least < 1 || price < least) least = price;
    }
    return least;
}

int ShopCatalogue::GetSelfServiceEquipPrice(int key, int times) {
    // The table is read once, while the map is still empty; later calls find it filled.
    if (mSelfServiceEquipPriceDic_.empty()) {
        for (int row = 0; row < RowCount(tables::GD_TYPE_SuperMarketPrice); ++row) {
            std::vector<int>& prices = mSelfServiceEquipPriceDic_[row];
            for (int column = 0; column < kSelfServicePriceColumns; ++column) {
                prices.push_back(Cell(kFirstSelfServicePrice + column, row));
            }
        }
    }
    const std::vector<int> prices = FindOrEmpty(mSelfServiceEquipPriceDic_, key);
    if (prices.empty()) return 0;
    // With 27 prices, 0 earlier purchases read place 0, and 26 or 40 both read place 26. A
    // negative count is taken as 0. The test for an empty list above keeps the size less one from
    // wrapping round.
    return prices[std::min<size_t>(std::max(times, 0), prices.size() - 1)];
}

int ShopCatalogue::GetSelfServiceShopBoughtTimes(int index) {
    const std::vector<int>& bought = Manager<EventCounters>().mSelfServiceShopBoughtTimes_;
    // The sign is tested before the cast, which would turn -1 into a huge number. A position
    // outside the list counts as never bought.
    return index >= 0 && static_cast<size_t>(index) < bought.size() ? bought[index] : 0;
}
