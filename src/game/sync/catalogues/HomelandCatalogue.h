#pragma once

#include <optional>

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
    /// The chests' prices, and the cannons and goods that they may hold.
    void InitHomelandBoxData();

    // Null for a row that does not exist.
    auto GetHomelandPlatformData(int row) const { return FindOrEmpty(mHomelandPlatformDataDic_, row); }
    auto GetHomelandCannonData(int row) const { return FindOrEmpty(mHomelandCannonDataDic_, row); }
    auto GetHomelandBossData(int row) const { return FindOrEmpty(mHomelandBossDataDic_, row); }
    auto GetHomelandRankData(int row) const { return FindOrEmpty(mHomelandRankDataDic_, row); }
    auto GetHomelandCannonBoxData(int row) const { return FindOrEmpty(mHomelandCannonBoxDataDic_, row); }
    // What a chest would give; the server opens them, so these only show it.
    /// One of the cannons that the chests link to, each as likely; none without any.
    std::optional<DataLinkList> GetRandomCannonData() const;
    /// Each of their goods with a count drawn from its least to its most.
    std::vector<DataLinkList> GetCannonBoxGoods() const;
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
    /// The cannons that those chests link to, with their weight, and the items, with their least and most.
    std::vector<DataLinkList> mLinkCannonDataList_;
    std::vector<DataLinkList> mLinkGoodsDataList_;
};
