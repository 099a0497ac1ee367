/*
 * Declares the list cell of a cruise mission and the scroll controller built from the list
 * template for that record and cell. The cell shares ownership of its record and holds handles to
 * pooled reward tiles.
 */
#pragma once

#include "engine/ui/controls/Button.h"
#include "engine/ui/scroll/RecycleScrollerCell.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "ui/widgets/lists/ListScrollController.h"

class DelegateTaskData;
class ItemShow;

/// A formation-cruise mission: idle, cruising with a count-down, or finished. Its buttons tell the cruise window by
/// refresh events, with the mission's index.
class DelegateCell final : public RecycleScrollerCell {
public:
    // The values index the event table of the click handler, so they must run from 0 without gaps.
    enum TaskState { kIdle = 0, kCruising = 1, kFinished = 2 };

    void SetData(std::shared_ptr<DelegateTaskData> task);
    int State() const { return mTaskState; }

    View<Button> Self{this, "."};
    View<Text> mTaskName{this, "TaskName"};
    View<Node> mShowRewardsObj{this, "ShowRewards"};
    View<Node> mClaimObj{this, "Claim"};
    View<Node> mCruisingObj{this, "Cruising"};
    View<Text> mCruisingTime{this, "CruisingTime"};
    View<Node> mDelegateObj{this, "Delegate"};
    View<Text> mDelegateTime{this, "DelegateTime"};
    View<Button> mDeleteBtn{this, "Btn_Delete"};

private:
    friend Reflect<DelegateCell>;

    void OnStart() override;
    // Hands the reward tiles back to the pool before the cell goes.
    void OnDestroy() override { ClearRewards(); }
    void Update() override;
    void InitUI();
    void ClearRewards();

    std::vector<Handle<Node>> mBgObjList;
    std::vector<Handle<Node>> mQualityObjList;
    std::shared_ptr<DelegateTaskData> mData;
    int mTaskState = kIdle;
    std::vector<Handle<ItemShow>> mRewardsShowList;
    // Until OnStart sets this, SetData stores the record and its state without painting.
    bool isStart = false;
};

class DelegateScrollController final : public ListScrollController<DelegateTaskData, DelegateCell> {};
