#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/equipment/EquipmentTypes.h"
#include "framework/collections/Shared.h"

class BaseEquipmentData;
class BaseItemData;

/// A facet of PlaneTcpOp: the equipment's upgrades, forging, recasting, evolving, remaking and dismantling, and the
/// pieces worn. A worn piece's slot is found by the object itself, not by an equal one.
class EquipmentOps {
public:
    using Piece = std::shared_ptr<BaseEquipmentData>;
    using Items = SharedList<BaseItemData>;
    using Done = std::function<void(bool success)>;

    /// `piece` already holds the levels of this batch. The callback gets a fresh piece one frame before the gold and
    /// the material change.
    static void UpgradeEquipment(const Piece& piece, int addLevel, EquipGoodPos pos,
                                 std::function<void(bool, Piece upgraded)> callback);
    static void DismantleEquipment(const Piece& piece, Done callback);
    /// Each group is three pieces forged into one. An empty list sends nothing; an empty `made` is a failure.
    static void CompositeEquipment(const std::vector<std::array<Piece, 3>>& groups,
                                   std::function<void(SharedList<BaseEquipmentData> made, Items granted)> callback);
    /// Never calls back on a failure.
    static void RecastEquipment(const std::vector<Piece>& pieces, std::function<void(Piece, Items granted)> callback);
    static void EvolutionEquipment(int evolutionIndex, const Piece& material1, const Piece& material2,
                                   std::function<void(bool, Items granted)> callback);
    /// `pieces` are the two materials, then the piece to remake. Applies nothing: the caller mirrors the cost.
    static void RemakeEquipment(const std::vector<Piece>& pieces, int suitIndex, bool isUseRemakeCard, EquipGoodPos pos,
                                std::function<void(Piece, uint32_t recastTimes, uint32_t remakeCardNum)> callback);
    /// Reports a change already made; no piece means the slot was emptied.
    static void ChangeEquipment(EquipGoodPos slot, const Piece& piece, Done callback);
};
