#pragma once

#include <vector>

#include "game/Facets.h"

class BaseItemData;
class DropExp;
class DroppedItem;
class ItemObject;

/// A facet of GameRunningData: what can drop in this battle, what lies on the field, and what was picked up.
class BattleDrops {
public:
    struct DropEntry {
        /// The sum of the weights up to and including this entry.
        int runningWeight = 0;
        int table = 0;
        int row = 0;
        int maxCount = 0;
    };

    // The stage's drop table and limits.
    void InitDropInfo();
    /// Reads the limits again; with `clearData` also the table, and forgets what was picked up.
    void ResetDropInfo(bool clearData);
    /// For a resumed battle: books its saved goods again.
    void RestoreDropInfo();
    void RefreshDropInfo();
    void RefreshEndlessDropInfo();

    // Items. Only a registered one is booked.
    void RegisterDropItemObjectInBattleScene(Handle<ItemObject> pickup);
    void AddDropItemObjectInBattleScene(Handle<ItemObject> pickup);
    void CollectAllDropItemObject();

    // Coins. Each is credited once: when it arrives, or when they are called in.
    /// False when it is registered already.
    bool RegisterDropGoldObjectInBattleScene(Handle<DroppedItem> coin);
    void RemoveDropGoldFromSetAndAddDropGoldInBattleScene(Handle<DroppedItem> coin);
    /// For one that has fallen off the field, before the pool uses it again.
    void KeepFallenGold(Handle<DroppedItem> coin);
    /// Free coins fly to the counter. The others are credited at once.
    void ColletAllDropGoldObject();

    // Gems.
    bool RegisterDropExpObjectInBattleScene(Handle<DropExp> gem);
    void RemoveDropExpFromSetAndAddDropGoldInBattleScene(Handle<DropExp> gem);
    int GetRegisterDropExpObjectCountInBattleScene() const { return static_cast<int>(mRegisterExpObjectSet_.size()); }

    /// Item pick-ups stay registered from one battle to the next.
    void ForgetCoinsAndGems();

    auto& GetDroppedItemInBattleScene() { return mDroppedDictInBattleScene_; }
    /// Through a float, as the HUD and the result count it.
    int GetPlayerGoldInBattleScene() const { return CeilToInt(static_cast<float>(mPlayerGoldInBattleScene_)); }

    std::vector<DropEntry> mDropList_;
    /// The sum of its weights.
    int mMaxDropRate_ = 20;
    /// The chance, per mille, that a kill drops an item.
    int mDropRate_ = 20;
    int mMaxDropCountInBVattleScene_ = 3;
    int mMaxDropEquipCountInBattleScene_ = 1;

    // The pick-ups on the field, each once and in the order in which they fell.
    std::vector<Handle<ItemObject>> mRegisterItemObjectSet_;
    std::vector<Handle<DroppedItem>> mRegisterGoldObjectSet_;
    std::vector<Handle<DropExp>> mRegisterExpObjectSet_;
    /// Gems that are registered and not yet collected.
    int mWillGetExpCount_ = 0;

    /// By the table shifted left 16 bits, or'ed with the row.
    OrderedMap<int, std::shared_ptr<BaseItemData>> mDroppedDictInBattleScene_;
    int mDroppedItemCountInBattleScene_ = 0;
    int mDroppedEquipCountInBattleScene_ = 0;
    /// The timed boxes that this battle has dropped.
    int mDroppedNMGVCount_ = 0;
    /// The gold of the coins that were picked up.
    int mPlayerGoldInBattleScene_ = 0;

private:
    void ReadStageLimits();
    void AppendDrop(int table, int row, int weight, int maxCount);

    /// The value of the coins that fell off the field since the last call-in.
    int mFallenGold_ = 0;
};
