#pragma once

#include "data/table/DataType.h"
#include "framework/collections/Lookup.h"
#include "framework/collections/Shared.h"
#include "game/Facets.h"

class HomelandCannonData;
class HomelandRankData;
struct HomelandBossData;
struct HomelandCannonBoxData;
struct HomelandPlatformData;

/// A facet of GameRunningData: what a homeland is built of, and its ranks. The maps go by row.
class HomelandCatalogue {
public:
    void InitHomelandPlatformData();
    void InitHomelandCannonData();
    void InitHomelandBossData();
    void InitHomelandRankData();

    // Null for a row that does not exist.
    auto GetHomelandPlatformData(int row) const { return FindOrEmpty(mHomelandPlatformDataDic_, row); }
    auto GetHomelandCannonData(int row) const { return FindOrEmpty(mHomelandCannonDataDic_, row); }
    auto GetHomelandBossData(int row) const { return FindOrEmpty(mHomelandBossDataDic_, row); }
    // The rows that the stage reached has unlocked, and that the player does not own yet.
    std::vector<int> GetHomelandPlatformDataIndexByLevel() const;
    std::vector<int> GetHomelandBossDataIndexByLevel() const;

    SharedMap<int, HomelandPlatformData> mHomelandPlatformDataDic_;
    SharedMap<int, HomelandCannonData> mHomelandCannonDataDic_;
    SharedMap<int, HomelandBossData> mHomelandBossDataDic_;

    SharedMap<int, HomelandRankData> mHomelandRankDataDic_;
    /// The same from the highest down, with the parting lines.
    SharedList<HomelandRankData> mHomeLadderDatatList_;
    /// The points of the league's line, and of the highest rank.
    int mHL_RankLineScore_ = 0;
    int mHL_RankMaxScore_ = 0;

    SharedMap<int, HomelandCannonBoxData> mHomelandCannonBoxDataDic_;
    /// The cannons and the items that those chests link to.
    std::vector<DataLinkList> mLinkCannonDataList_;
    std::vector<DataLinkList> mLinkGoodsDataList_;
};
