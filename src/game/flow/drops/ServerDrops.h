#pragma once

#include <set>
#include <span>
#include <vector>

#include "game/Facets.h"

class BaseItemData;

namespace PlaneTcp {
class DropInfo;
}

/// A facet of GameManager: the items that the server has dealt for this battle. The client only decides which
/// enemies carry them.
class ServerDrops {
public:
    using DropInfo = PlaneTcp::DropInfo;
    using Item = std::shared_ptr<BaseItemData>;
    using Items = std::vector<Item>;

    /// From the reply to entering a stage. Either may be empty.
    void SyncRunningDropInfo(std::span<const DropInfo* const> drops, std::span<const DropInfo* const> firstDrops);
    void ClearRunningDropInfo();

    // For the start of a wave.
    void ResetDropItemEnemyIndex() { mCurrentDropItemEnemyIndex_ = 0; }
    void GenerateCurrentWaveEnemyIndexDropInfo(int enemyCount);
    /// Counts a death, and says whether that enemy carries an item.
    bool CountCarrier() { return mCurrentWaveEnemyIndexDropSet_.contains(mCurrentDropItemEnemyIndex_++); }

    // These take what they give out of the wave's list; null or nothing when that is empty.
    Item DropItem(int waveIndex);
    Items DropItemAll(int waveIndex);
    Item DropFirstBossReward(int waveIndex);

    /// Shows the first-clear reward, if one is waiting.
    Routine CheckFirstDrop();

    /// By wave index. The forbidden zone has the lists 0, for any enemy, and 1, for marked ones.
    OrderedMap<int, Items> mRunningDropInfoDic_;
    OrderedMap<int, Items> mRunningFirstDropInfoDic_;
    /// Cleared by the window that shows it.
    Item mNextShowPassRewardData;
    /// The server has dealt this battle's first-clear rewards, so the waves' own are not rolled here.
    bool mServerDealsFirstRewards_ = false;

    /// The enemies of the wave are numbered in the order of their deaths.
    int mCurrentDropItemEnemyIndex_ = 0;
    std::set<int> mCurrentWaveEnemyIndexDropSet_;
};
