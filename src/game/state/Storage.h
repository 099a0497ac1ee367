#pragma once

#include <vector>

#include "data/items/ItemType.h"
#include "game/Facets.h"

class BaseItemData;
class CrystalData;
class ItemData;

/// A facet of GameRunningData: the one road by which goods reach and leave the player, and the stacks of items and
/// crystals. A record that starts a stack becomes that stack; of one that joins a stack only the count is taken.
/// With `localSave`, the section that changed is saved, provided that the archive is loaded.
class Storage {
public:
    /// Null for a negative row, and for a table whose records are not made here, such as the homeland's cannons.
    /// Planes, pilots, stage skills and timed boxes keep the count 1.
    static std::shared_ptr<BaseItemData> CreateBaseItem(int table, int row, int count);
    static std::shared_ptr<BaseItemData> CloneBaseItem(const BaseItemData& record);

    /// Grants a record of any kind. Gives it back if it is an item or a piece of equipment, and null otherwise.
    std::shared_ptr<BaseItemData> AddBaseItemToStorage(std::shared_ptr<BaseItemData> record, bool localSave,
                                                       std::string_view eventName = {});
    /// A random item grants what it rolls. A currency is shown with a delay.
    std::shared_ptr<ItemData> AddItemToStorage(std::shared_ptr<ItemData> item, bool localSave,
                                               bool loadedFromServer = false, std::string_view eventName = {});
    /// A currency is shown at once, and the tally of goods gained is left alone.
    void AddItemToStorage(ItemType type, int count, bool localSave);

    /// Taking all of a stack, or more, removes it.
    void ConsumeStorageItem(ItemType type, int count, bool localSave, std::string_view eventName = {});
    /// A ticket spent here, without the server. The stack stays, even when it is used up. Saves nothing.
    void ConsumeMovieTicket(int count, std::string_view action);
    /// A ticket spent, here or by the server's answer that took it: it stands in for an advert, and the day's
    /// "watch ad" task counts it once, as the server counts it.
    void CountTicketSpent();
    /// Takes the record's count from the stack of its row. Saves nothing.
    void ConsumeCrystals(const std::shared_ptr<CrystalData>& crystals);

    /// The stored stack, or else an empty one that is not stored.
    std::shared_ptr<ItemData> GetStorageItemByType(ItemType type) const;
    int GetMovieTicketCount() const;
    bool IsItemExistInStorage(ItemType type) const;
    /// The best first.
    std::vector<std::shared_ptr<ItemData>> GetAllHomeLanderBooster() const;
    auto& GetAllItemList() { return mAllItemsList_; }
    auto& GetAllItemDic() { return mAllItemsDic_; }

    /// In the order of their first arrival.
    std::vector<std::shared_ptr<ItemData>> mAllItemsList_;
    /// The same stacks by the item's row, which is its ItemType.
    OrderedMap<int, std::shared_ptr<ItemData>> mAllItemsDic_;
    /// By the crystal's row.
    OrderedMap<int, std::shared_ptr<CrystalData>> mAllCrystalDic_;

private:
    void GrantRolledGoods(ItemData& randomItem, bool localSave);
    void StackItem(const std::shared_ptr<ItemData>& item);
    void StackCrystals(const std::shared_ptr<CrystalData>& crystals);
    void TakeFromStack(ItemType type, int count);
};
