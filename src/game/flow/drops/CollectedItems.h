#pragma once

#include "game/Facets.h"

class BaseItemData;

/// A facet of GameManager: the ledger of the goods that were picked up or bought in this battle.
class CollectedItems {
public:
    /// The key under which goods of one kind are summed.
    static constexpr int ItemKey(int table, int row) { return table << 16 | row; }
    static int ItemKey(const BaseItemData& item);

    /// The first record of a kind becomes its stack. With `resume` the saved list is being read, and is left alone.
    void AddDropItemInBattleScene(std::shared_ptr<BaseItemData> item, bool resume);
    int GetDropItemCountInBattleScene(int key) const;

    /// The first-clear rewards that have dropped, with the index of their wave.
    OrderedMap<std::shared_ptr<BaseItemData>, int> mFirstRewardDic_;
};
