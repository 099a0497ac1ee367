#pragma once

#include "data/items/ItemData.h"

class StageData;
enum class SweepType;

/// What one sweep pays. Making it rolls the reward, reports it, and uses up the allowance of equipment; it grants
/// nothing.
class SweepRoll {
public:
    /// `level` is that of the forbidden zone, or a campaign stage's index. `goldBonus` is a percentage.
    SweepRoll(SweepType type, int level, int goldBonus);

    const ItemList& Items() const { return mItems_; }
    /// With the bonus. It is among the items too.
    int Gold() const { return mGold_; }
    int Exp() const { return mExp_; }

private:
    void RollEndless();
    void RollBossRush();
    void RollFlight(int row, bool paysParts);
    void RollForbiddenZone(int level);
    void RollStage(int index);
    void RollStageItems(const StageData& stage, int index);
    void RollStageEquipment(const StageData& stage);

    void Add(int table, int row, int count);
    void Add(ItemType type, int count);
    void AddGold(int amount, std::string_view event);
    void AddRolledOut(const std::shared_ptr<ItemData>& randomItem);

    int mGoldBonus_;
    ItemList mItems_;
    int mGold_ = 0;
    int mExp_ = 0;
};
