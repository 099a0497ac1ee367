#pragma once

#include "data/table/DataType.h"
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
