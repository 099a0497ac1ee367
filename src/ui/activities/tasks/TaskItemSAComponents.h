#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "framework/collections/Shared.h"

class BaseItemData;
class DailyTaskData;
class ItemEquip;
class ItemNormal;
class WeekTaskData;

/// The row of a daily task: what it asks, how far it is, the activity points it gives, and a claim or go-to button.
class DailyTaskItemSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "DailyTaskItemSAComponent";
    /// The shrink that a claimed row plays.
    static constexpr float kShrinkSeconds = 0.5f;

    /// Shows the row and draws it; null hides it.
    void InitWithData(std::shared_ptr<DailyTaskData> task);
    void CheckState();
    const std::shared_ptr<DailyTaskData>& TaskData() const { return mTaskData; }

    View<Text> Text_TaskName{this, "Text_TaskName"};
    View<Slider> Bar_Progress{this, "Bar_Progress"};
    View<Text> Text_Progress{this, "Text_Progress"};
    View<Text> Text_Exp{this, "Text_Exp"};
    View<Button> Btn_Claim{this, "Btn_Claim"};
    View<Button> Btn_GoTo{this, "Btn_GoTo"};
    View<Node> Mark_NotFinished{this, "Mark_NotFinished"};
    View<Node> Text_Completed{this, "Text_Completed"};
    View<Node> Mask_Completed{this, "Mask_Completed"};

private:
    void OnStart() override;
    void InitUI();
    void Claim();
    void OnClaimed(bool success, int total);
    void Shrink();

    std::shared_ptr<DailyTaskData> mTaskData;
    bool mStarted_ = false;
};

/// The row of a weekly task, which gives goods instead of points.
class WeeklyTaskItemSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "WeeklyTaskItemSAComponent";

    void InitWithData(std::shared_ptr<WeekTaskData> task);
    void CheckState();
    void PoolStoreAwardItem();
    const std::shared_ptr<WeekTaskData>& TaskData() const { return mTaskData; }

    View<Text> Text_TaskName{this, "Text_TaskName"};
    View<Slider> Bar_Progress{this, "Bar_Progress"};
    View<Text> Text_Progress{this, "Text_Progress"};
    View<Node> RewardRoot{this, "RewardRoot"};
    View<Button> Btn_Claim{this, "Btn_Claim"};
    View<Button> Btn_GoTo{this, "Btn_GoTo"};
    View<Node> Mark_NotFinished{this, "Mark_NotFinished"};
    View<Node> Text_Completed{this, "Text_Completed"};
    View<Node> Mask_Completed{this, "Mask_Completed"};

private:
    void OnStart() override;
    void OnDestroy() override;
    void InitUI();
    void Claim();
    void OnClaimed(bool success, SharedList<BaseItemData> rewards, bool advanced);
    /// Counts the goods of a claim as the analytics want them.
    void ReportRewards() const;

    std::shared_ptr<WeekTaskData> mTaskData;
    SharedList<BaseItemData> mAwardList;
    std::vector<Handle<ItemNormal>> mAwardItemList;
    std::vector<Handle<ItemEquip>> mAwardEquipList;
    bool mStarted_ = false;
    /// What a claim's answer still owes the player once the row has shrunk. A row that goes first, with its window,
    /// leaves it to the next frame, so that the rewards that the server booked are not lost with the row.
    std::function<void()> mAfterShrink_;
};

/// Where both kinds of rows lead: a page of the menu, the daily activities or the endless mode.
void GoToTaskTarget(int target);
