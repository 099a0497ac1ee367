/*
 * Loads the homeland's platforms, cannons, bosses, ranks and chests from their tables into maps by
 * row, and derives from them what the windows show. The ranks also become a display ladder with
 * parting lines, and the chests' links are split into cannons and goods for sample draws. The
 * unlock queries join the loaded records with the player's stage, the rank score and the stock, so
 * the matching Init has to come first.
 */
#include "game/sync/catalogues/HomelandCatalogue.h"

#include "data/Tables.h"
#include "data/homeland/HomelandBossData.h"
#include "data/homeland/HomelandCannonBoxData.h"
#include "data/homeland/HomelandCannonData.h"
#include "data/homeland/HomelandPlatformData.h"
#include "data/homeland/HomelandRankData.h"
#include "data/rules/Draws.h"
#include "engine/core/runtime/Engine.h"
#include "game/modes/homeland/HomelandStanding.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/state/PlayerProgress.h"
#include "tables/Cannon.h"
#include "tables/CannonChest.h"
#include "tables/Guardian.h"
#include "tables/HomelandRank.h"
#include "tables/Item.h"
#include "tables/Platform.h"

namespace {

// Platforms and bosses share this walk; isOwned is the member of HomelandStock that tells whether
// a row of that kind is owned already.
template <class Kinds>
std::vector<int> UnlockedByStage(const Kinds& kinds, bool (HomelandStock::*isOwned)(int) const) {
    std::vector<int> rows;
    for (const auto& [row, kind] : kinds) {
        if (!kind->mIsGetInGame_) continue;
        // The ladder's rows open at the best score that the base has held, as the server grants them.
        const HomelandStanding& standing = Manager<HomelandStanding>();
        // Taking the higher score keeps rows open after a fall: with a best of 1200 and 900 now, a
        // row that asks for 1000 stays open.
        const int score = std::max(standing.mHL_HightRankScore_, standing.mHLRankScore_);
        // A kind with any other unlock type stays unreached and is not listed.
        bool isReached = false;
        if (kind->mUnlockType_ == UnlockType::eLevel) {
            isReached = kind->mUnlockValue_ <= Running<PlayerProgress>().mAchieveStage_;
        } else if (kind->mUnlockType_ == UnlockType::eHomelandRankScore) {
            isReached = kind->mUnlockValue_ <= score;
        }
        if (isReached && !(Manager<HomelandStock>().*isOwned)(row)) rows.push_back(row);
    }
    return rows;
}

}  // namespace

void HomelandCatalogue::InitHomelandPlatformData() {
    mHomelandPlatformDataDic_ = ByPosition(RecordsOf<HomelandPlatformData>(tables::GD_TYPE_Platform));
}

void HomelandCatalogue::InitHomelandCannonData() {
    mHomelandCannonDataDic_.clear();
    for (int row = 0; row < RowCount(tables::GD_TYPE_Battery); ++row) {
        (mHomelandCannonDataDic_[row] = std::make_shared<HomelandCannonData>())
            ->Init(tables::GD_TYPE_Battery.number, row);
    }
}

void HomelandCatalogue::InitHomelandBossData() {
    mHomelandBossDataDic_ = ByPosition(RecordsOf<HomelandBossData>(tables::GD_TYPE_Boss));
}

void HomelandCatalogue::InitHomelandRankData() {
    mHomelandRankDataDic_ = ByPosition(RecordsOf<HomelandRankData>(tables::GD_TYPE_HomelandRank));
    SharedList<HomelandRankData>& ladder = mHomeLadderDatatList_;
    ladder.clear();
    for (const auto& [row, rank] : mHomelandRankDataDic_) {
        // The line goes in ahead of its rank because the list is reversed below: A, line, B, C
        // becomes C, B, line, A, which puts the line right under the rank that carries it. It is a
        // record of its own and does not enter the map by row.
        if (rank->mPartingLine_) {
            HomelandRankData& line = *ladder.emplace_back(std::make_shared<HomelandRankData>());
            line.mUIType = HomelandRankData::ePartingLine;
            line.mPoint_ = mHL_RankLineScore_ = rank->mPoint_;
        }
        ladder.push_back(rank);
        mHL_RankMaxScore_ = std::max(mHL_RankMaxScore_, rank->mPoint_);
    }
    std::ranges::reverse(ladder);
    // A line is followed by its rank before the reversal, so the front is a real rank. The ladder
    // shares its rank records with the map, so a lookup by row sees this type too.
    if (!ladder.empty()) ladder.front()->mUIType = HomelandRankData::eTopRank;
}

std::vector<int> HomelandCatalogue::GetHomelandPlatformDataIndexByLevel() const {
    return UnlockedByStage(mHomelandPlatformDataDic_, &HomelandStock::IsHaveHLPlatformData);
}

std::vector<int> HomelandCatalogue::GetHomelandBossDataIndexByLevel() const {
    return UnlockedByStage(mHomelandBossDataDic_, &HomelandStock::IsHaveHLBossData);
}

void HomelandCatalogue::InitHomelandBoxData() {
    const TableId table = tables::GD_TYPE_BatteryBox;
    mHomelandCannonBoxDataDic_ = ByPosition(RecordsOf<HomelandCannonBoxData>(table));
    for (int row = 0; row < RowCount(table); ++row) {
        for (const DataLinkList& link : Links(table, row)) {
            // Each value list starts with a 0 that nothing reads.
            if (link.table == tables::GD_TYPE_Item.number) {
                // Dropping the leading 0 shifts the values: a link of 0, 3, 5 is stored as 3, 5,
                // so the least is Value(0) and the most Value(1) from here on.
                mLinkGoodsDataList_.push_back({link.table, link.row, {link.Value(1), link.Value(2)}});
            } else if (link.table == tables::GD_TYPE_Battery.number) {
                mLinkCannonDataList_.push_back({link.table, link.row, {link.Value(1)}});
            }
        }
    }
}

std::optional<DataLinkList> HomelandCatalogue::GetRandomCannonData() const {
    if (mLinkCannonDataList_.empty()) return std::nullopt;
    return DrawOneOf(mLinkCannonDataList_, Random::Source());
}

std::vector<DataLinkList> HomelandCatalogue::GetCannonBoxGoods() const {
    std::vector<DataLinkList> goods;
    for (const DataLinkList& link : mLinkGoodsDataList_) {
        // The + 1 lets the most be drawn as well: 3 and 5 become Range(3, 6), which gives 3, 4 or
        // 5.
        const int count = Random::Source().Range(link.Value(0), link.Value(1) + 1);
        goods.push_back({link.table, link.row, {count}});
    }
    return goods;
}
