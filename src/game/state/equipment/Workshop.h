#pragma once

#include <vector>

#include "data/equipment/EquipmentTypes.h"
#include "data/items/ItemData.h"
#include "data/items/ItemType.h"
#include "game/state/equipment/EquipmentBag.h"

/// A facet of GameRunningData: upgrading, forging, recasting and dismantling equipment.
class Workshop {
public:
    using Piece = std::shared_ptr<BaseEquipmentData>;

    struct UpgradeCost {
        int gold = 0;
        int material = 0;
    };

    static bool IsCanUpgrade(const Piece& piece);
    /// It can rise, and the player has the gold and the material for that.
    static bool IsEquipmentAchieveUpgradeConditions(const Piece& piece);
    /// False at its highest level. The caller has taken the price.
    bool UpgradeEquipment(const Piece& piece);
    /// What all its levels so far have cost.
    static UpgradeCost CalculateEquipmentUpgradeConsumed(const Piece& piece);
    /// The material that raises pieces of that kind, or `eNone` for a kind that is not raised by one.
    static ItemType UpgradeMaterialOf(GoodType kind);

    /// The bookkeeping after three pieces were forged into one. It changes neither the bag nor the slots.
    void ForgeEquipments(const EquipmentList& pieces);
    /// Merges three pieces into the first, which takes the highest of their levels and the suit given, or for an index
    /// that is no suit, a random other one. The rest of the upgrades is refunded; `refunds` is only for showing that.
    void RandSuitForEquipments(EquipmentList pieces, std::vector<std::shared_ptr<BaseItemData>>& refunds,
                               int suitIndex);
    /// What dismantling gives back: each of its own dismantle goods, on top of which a gold entry returns all the
    /// gold its levels cost, and every other entry all the material (each of them the whole amount).
    static std::vector<std::shared_ptr<ItemData>> DismantleReturns(const Piece& piece);
    /// Only removes the piece: the caller grants what it yields, and saves.
    void DismantleEquipment(Piece piece);
};
