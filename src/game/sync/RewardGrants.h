#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/items/ItemType.h"
#include "framework/collections/Shared.h"
#include "game/Facets.h"
#include "net/convert/Repeated.h"

class EquipedEQ;
class EquipmentPackage;
class GoodsItem;
class GoodsPackage;
class ItemData;
class RewardItems;
class Stage;
class Talent;
class BaseItemData;

/// A facet of GameRunningData: what a server's reply grants, takes or totals. The server is the authority, so the
/// totals overwrite ours whatever we held, and progress may go down as well as up.
class RewardGrants {
public:
    using Action = std::function<void()>;

    /// With `isPopShow`, items, equipment, crystals and cannons go through the got-items pop-up, which grants them
    /// when it takes them; planes and pilots are granted at once in any case. `windowClose` runs when that pop-up
    /// closes, or at once for an empty set.
    void AddRewardItems(const RewardItems* rewardItems, bool isPopShow, bool resetShow, Action windowClose = {});
    /// Shows what a window grants in the got-items pop-up, which adds it as it shows it. `windowClose` runs when the
    /// pop-up has gone.
    void ShowGotItems(const SharedList<BaseItemData>& shown, Action windowClose = {});
    /// With worn records, the worn pieces are chosen anew from what is left.
    void ConsumeRewardItems(const RewardItems* rewardItems, const Repeated<EquipedEQ>* equipedEqs = nullptr);

    void CheckGold(uint32_t newGold);
    void CheckDiamond(uint32_t newDiamond);
    void CheckEnergy(int newEnergy);
    void CheckAge(uint32_t age);
    void CheckGoods(const Repeated<GoodsItem>& items);
    void CheckGoods(const GoodsItem& item);
    /// Replaces the whole store.
    void CheckGoods(const std::vector<std::shared_ptr<ItemData>>& itemDatas);

    /// How many times in this run a server's total of gold, or of a kind of goods, has become the count held. A local
    /// change made before it is settled: the total holds it if the server booked it, and not if the server never did.
    static uint64_t GoldSettlements();
    static uint64_t GoodsSettlements(ItemType type);

    void CheckStage(const Stage& stage);
    void CheckPlayer(uint32_t level, uint32_t exp);
    void CheckTalent(const Talent& talentData);
    /// Goods, equipment and the worn pieces become the server's. A plane always leaves with a weapon: the first in the
    /// list, or a new starter weapon.
    void CheckPackages(const GoodsPackage* itemPackage, const EquipmentPackage* equipmentPackage,
                       const Repeated<EquipedEQ>& equipedEqs);
};
