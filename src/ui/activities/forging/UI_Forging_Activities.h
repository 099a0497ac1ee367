#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/skeleton/Skeleton.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/scroll/ScrollView.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"

class BaseItemData;
class Drawing_1SAComponent;
class EquipmentItem;
class Forging_Activity_Task;
class RewardItems;

/// The forging event. Before a drawing is chosen it lists the drawings to start from; once one is, it shows the
/// forging: the piece, the bar that the three tasks fill, the chests at 25, 50 and 75 percent, and the piece itself at
/// 100, which the window claims from the server one milestone at a time as the bar reaches them.
class UI_Forging_Activities final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Forging_Activities";
    static constexpr int kEndedText = 75;
    /// The milestones of the chests, and of the piece.
    static constexpr int kMilestones[] = {25, 50, 75};
    static constexpr int kFullBar = 100;

    void Init() override;
    void Update() override;
    void ClearUIComponents() override {}

    /// Redraws everything from the event's state.
    void RefreshState();
    /// The milestone that a claim asks for now, 0 to 3, or -1 for none: 100 first, else the highest chest reached.
    static int MilestoneToClaim(float progress, const std::vector<int>& claimed);
    /// As a tap on chest k (0 to 2): a chest short of its milestone previews its reward for a second.
    void TapChest(int chest);

    bool ShowsDrawings() const { return Panel_Drawing->IsActiveSelf(); }
    const std::vector<Handle<Drawing_1SAComponent>>& DrawingCells() const { return mDataGroupObjList_; }
    int64_t EndTime() const { return mEndTime; }
    /// A milestone's claim is on its way to the server.
    bool Claiming() const { return mClaiming_; }

private:
    void OnDisposed() override;
    void ShowLog(std::string_view text) const;
    void ShowDrawings();
    void ShowRunning();
    void ShowChests();
    void ShowTaskArea();
    void CheckProgress();
    void AnimateProgress();
    void ClaimMilestone();
    /// What the server's answer to a milestone's claim brings, which the player gets also when the window has
    /// closed meanwhile.
    static void OnClaimed(const Handle<UI_Forging_Activities>& self, bool success, const std::string& tag,
                          const std::shared_ptr<EquipmentItem>& piece, const std::shared_ptr<RewardItems>& increase);
    void RefreshTime();
    void SetScrollY(float value);
    void BackKey();
    Routine SettleDrawingList();

    int64_t mEndTime = 0;
    float mTimeInterval = 1.f;
    std::string mTimeStr;
    std::string mForgingProgressStr;
    bool mInittedList_ = false;
    bool mClaiming_ = false;
    bool mAnimating_ = false;
    std::vector<Handle<Drawing_1SAComponent>> mDataGroupObjList_;
    std::shared_ptr<BaseItemData> mForgingFinishTempPtr;

public:
    View<Node> Panel_Main{this, "Panel_Main"};
    View<Button> Btn_Info{this, "Btn_Info"};
    View<Button> Panel_Forging_Activities_Rule{this, "Panel_Forging_Activities_Rule"};
    View<Button> Btn_Close_ForgingActivitiesRule{this, "Btn_Close_ForgingActivitiesRule"};
    View<Text> Text_LeftTime{this, "Text_LeftTime"};
    View<Node> Panel_Drawing{this, "Panel_Drawing"};
    View<ScrollView> Drawing_List{this, "Drawing_List"};
    View<Drawing_1SAComponent> Drawing_1{this, "Drawing_1"};
    View<Node> Panel_Forging{this, "Panel_Forging"};
    View<Image> Bg_Forging{this, "Bg_Forging"};
    View<Text> Text_Forging_Title{this, "Text_Forging_Title"};
    View<Slider> Charge_Progress_New{this, "Charge_Progress_New"};
    View<Slider> Charge_Progress_Old{this, "Charge_Progress_Old"};
    View<Node> FX_light_ju{this, "FX_light_ju"};
    View<Image> Icon_Forging_Equip{this, "Icon_Forging_Equip"};
    View<Text> Text_Forging_EquipName{this, "Text_Forging_EquipName"};
    View<Node> Discount_2_Down{this, "Discount_2_Down"};
    View<Node> Discount_3_Down{this, "Discount_3_Down"};
    View<Node> Discount_4_Down{this, "Discount_4_Down"};
    View<Skeleton> Chest_2{this, "Chest_2"};
    View<Skeleton> Chest_3{this, "Chest_3"};
    View<Skeleton> Chest_4{this, "Chest_4"};
    View<Button> Btn_Chest_2{this, "Btn_Chest_2"};
    View<Button> Btn_Chest_3{this, "Btn_Chest_3"};
    View<Button> Btn_Chest_4{this, "Btn_Chest_4"};
    View<Node> Chest_Reward_2{this, "Chest_Reward_2"};
    View<Node> Chest_Reward_3{this, "Chest_Reward_3"};
    View<Node> Chest_Reward_4{this, "Chest_Reward_4"};
    View<Image> Chest_Reward_icon2{this, "Chest_Reward_icon2"};
    View<Image> Chest_Reward_icon3{this, "Chest_Reward_icon3"};
    View<Image> Chest_Reward_icon4{this, "Chest_Reward_icon4"};
    View<Text> Chest_Reward_num2{this, "Chest_Reward_num2"};
    View<Text> Chest_Reward_num3{this, "Chest_Reward_num3"};
    View<Text> Chest_Reward_num4{this, "Chest_Reward_num4"};
    View<Node> Bg_Task{this, "Bg_Task"};
    View<Forging_Activity_Task> Task_1{this, "Task_1"};
    View<Forging_Activity_Task> Task_2{this, "Task_2"};
    View<Forging_Activity_Task> Task_3{this, "Task_3"};
    View<Node> Text_MissionCompleted{this, "Text_MissionCompleted"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_Buy_Recharge{this, "Btn_Buy_Recharge"};
    View<Button> Panel_Evolution_BuyConfirm{this, "Panel_Evolution_BuyConfirm"};
    View<Button> Btn_Confirm_Buy{this, "Btn_Confirm_Buy"};
    View<Button> Btn_Cancel_Buy{this, "Btn_Cancel_Buy"};
};
