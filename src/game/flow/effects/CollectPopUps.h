#pragma once

#include <vector>

#include "data/items/ItemType.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/Facets.h"

class BaseItemData;

/// A facet of GameManager: shows goods going into the player's purse or storage.
class CollectPopUps : public ManagerFacet {
public:
    using Goods = std::vector<std::shared_ptr<BaseItemData>>;

    /// The got-items pop-up, which adds the goods to storage. Empty when it cannot be opened, and the goods are then
    /// added at once.
    Handle<UI_WindowBase> ShowGotItemPop(Goods data, std::string diamondEventName = {});
    /// For a currency. `eventName` tells the analytics what gems were for.
    Handle<UI_WindowBase> ShowItemCollectEffect(ItemType type, int count, bool showTitle, bool addToStorage,
                                                std::string eventName = {});
    /// Currencies go to their counters, and the rest to the storage.
    void ShowItemCollectEffect(const Goods& goods, bool showTitle, bool addToStorage);
    /// Only the main menu has a storage to fly to.
    void ShowItemFlyToStorageEffect(const Goods& goods, bool addToStorage);

    /// For the play page: shows the gold that the last battle brought.
    void DoCheckGoldInBattle() { Host().StartRoutine(ShowGoldOfLastBattle()); }

private:
    Routine ShowGoldOfLastBattle();
};
