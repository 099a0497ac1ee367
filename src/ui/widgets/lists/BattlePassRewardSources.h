#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/scroll/RecycleScrollerCell.h"
#include "framework/Prelude.h"
#include "ui/widgets/lists/GridScrollController.h"

class BaseItemData;
class RewardItems;

/// A row of a battle pass's rewards, which hands its records on, unchanged, to the reward row of its pass.
template <class Record>
class BattlePassRewardItem : public RecycleScrollerCell {
public:
    void SetData(const std::vector<std::shared_ptr<Record>>& rewards, int start) { Forward(rewards, start); }

    /// The pass's reward row.
    Handle<Component> mTarget_;

protected:
    virtual void Forward(const std::vector<std::shared_ptr<Record>>& rewards, int start) = 0;
};

class BattlePassESItem final : public BattlePassRewardItem<BaseItemData> {
private:
    void Forward(const std::vector<std::shared_ptr<BaseItemData>>& rewards, int start) override;
};

class BattlePassHMItem final : public BattlePassRewardItem<RewardItems> {
private:
    void Forward(const std::vector<std::shared_ptr<RewardItems>>& rewards, int start) override;
};

/// The rewards of a battle pass, two levels to a row.
template <class Record, class Row>
class BattlePassRewardSource : public GridScrollController<Record, Row> {
public:
    explicit BattlePassRewardSource(float rowSize = 200.f) : GridScrollController<Record, Row>(2, rowSize) {}

protected:
    void Fill(Row& row, int start) override { row.SetData(*this->_data, start); }
};

/// The hit-ball event's pass.
class BattlePassESController final : public BattlePassRewardSource<BaseItemData, BattlePassESItem> {};
/// The home base's pass, whose rows with the list's gap between them come every 195.
class BattlePassHMController final : public BattlePassRewardSource<RewardItems, BattlePassHMItem> {
public:
    BattlePassHMController() : BattlePassRewardSource(187.f) {}
};
