#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/equipment/EquipmentTypes.h"
#include "data/items/ItemType.h"
#include "game/Facets.h"

class BaseEquipmentData;
class PlayerPlaneData;

/// A facet of GameManager: the level-ups that the plane and equipment windows apply at once, collected into one
/// request each, which goes when the window closes. A refused batch is undone: the levels go, the costs come back.
///
/// A batch is sent as a copy and emptied at once, so that presses made while the request is out start a new batch,
/// and a new Init cannot misdirect the undo of the old one.
class UpgradeBatches : public ManagerFacet {
public:
    /// Of a batch's costs, those that no total of the server's has settled since they were spent, and how many
    /// totals of gold and of the material had come then. A total that comes later settles them too: it holds them if
    /// the server booked the batch and does not if it never did, so an undo gives back only what no total has settled.
    struct Unsettled {
        int gold = 0;
        int material = 0;
        uint64_t goldSettlements = 0;
        uint64_t materialSettlements = 0;
    };
    /// Without `unsettled`, an undo gives back all the costs.
    struct PlaneBatch {
        std::shared_ptr<PlayerPlaneData> plane;
        int levels = 0;
        int gold = 0;
        int material = 0;
        std::optional<Unsettled> unsettled;
    };
    struct EquipmentBatch {
        std::shared_ptr<BaseEquipmentData> piece;
        EquipGoodPos pos{};
        int levels = 0;
        int gold = 0;
        int material = 0;
        ItemType materialType = ItemType::eMaterialAmor;
        std::optional<Unsettled> unsettled;
    };

    /// Sends what the batch still holds, then starts one for this plane.
    void InitPlaneUpgradeData(std::shared_ptr<PlayerPlaneData> data);
    void PlaneUpgrade(int golds, int mats);
    void UpgradePlaneREQ();

    /// Sends what another piece's batch still holds, then starts one for this piece.
    void InitEqUpgradeData(std::shared_ptr<BaseEquipmentData> data, EquipGoodPos pos);
    void EqUpgrade(int golds, int mats);
    /// act hears whether the batch stands; at once when there is nothing to send and no batch of the piece is on its
    /// way, else with the answer of that batch.
    void UpgradeEqREQ(std::function<void(bool)> act);
    /// A batch of the piece has gone and is not answered yet: the levels that it holds are the game's alone until
    /// then.
    bool IsEqBatchOnItsWay(const std::shared_ptr<BaseEquipmentData>& piece) const;

    /// What the server's answer does to a batch that was sent.
    static void OnPlaneBatchAnswered(const PlaneBatch& batch, bool success);
    /// level is that of the fresh piece of the reply, if there is one.
    static void OnEquipmentBatchAnswered(const EquipmentBatch& batch, bool success, std::optional<int> level);
    /// The material that a piece of that kind costs, given back when its batch is refused.
    static ItemType RefundMaterialOf(GoodType type);

    /// Adds the costs of a level-up; what was spent before a total of the server's that has come since is settled.
    /// A default `Unsettled` holds nothing yet.
    static void Spend(Unsettled& unsettled, int gold, ItemType material, int materialCount);
    /// Of what `unsettled` holds, what no total of the server's has settled since: what an undo gives back.
    static Unsettled StillUnsettled(const Unsettled& unsettled, ItemType material);

protected:
    /// A quit sends what the batches hold, as closing their window would, and waits a little for the answers: the
    /// window may still be open then, and would otherwise close only after the connection is gone.
    void SendUpgradesWhenQuitAsked();

public:
    std::shared_ptr<PlayerPlaneData> mUpgradePlane;
    int mPlaneAddLevels = 0;
    int mPlaneUpgradeCostGold = 0;
    int mPlaneUpgradeCostMaterial = 0;

    std::shared_ptr<BaseEquipmentData> mUpgradeEq;
    EquipGoodPos mUpgradeEqPos{};
    int mEqAddLevels = 0;
    int mEqUpgradeCostGold = 0;
    int mEqUpgradeCostMaterial = 0;
    int mEqUpgradeCostMaterailTypeIndex = -1;

private:
    /// The costs of the batches being gathered that no total of the server's has settled.
    Unsettled mPlaneUnsettled_;
    Unsettled mEqUnsettled_;
    /// Batches sent and not yet answered, counted down with the frame after their answer, when its currencies land.
    std::shared_ptr<int> mBatchesOut_ = std::make_shared<int>(0);
    /// A piece's batch sent and not yet answered, and what waits for its answer. Its request holds it: when the
    /// request is dropped unanswered, nothing is left to wait for.
    struct EquipmentOut {
        std::shared_ptr<BaseEquipmentData> piece;
        std::vector<std::function<void(bool)>> waiting;
    };
    /// Every batch out, in the order sent: a lost one may still wait for its time-out when another piece's has gone
    /// and been answered since.
    std::vector<std::weak_ptr<EquipmentOut>> mEqOut_;
    /// The piece's batch sent last of those out, or none.
    std::shared_ptr<EquipmentOut> OutOf(const std::shared_ptr<BaseEquipmentData>& piece) const;
    std::function<void()> CountAnswer() const;
};
