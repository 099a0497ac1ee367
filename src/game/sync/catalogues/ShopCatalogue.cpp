#include "game/sync/catalogues/ShopCatalogue.h"

#include "data/Tables.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "tables/VideoShop.h"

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
