#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/scroll/ScrollView.h"
#include "engine/ui/text/Text.h"
#include "framework/collections/Shared.h"
#include "framework/windows/UI_WindowBase.h"

class BaseItemData;
class DelegateTaskData;
class MaybeRewardItemSAComponent;
class PlayerPlaneData;
class ItemShow;

/// A plane on a cruise: its picture over the frame of its grade.
class CruiseingPlaneItemSAComponent final : public Component {
public:
    void SetData(std::shared_ptr<PlayerPlaneData> plane);

    View<Image> Icon_Plane{this, "Icon_Plane"};
    View<Image> Bg_PlaneType{this, "Bg_PlaneType"};
    View<Image> Icon_PlaneType{this, "Icon_PlaneType"};

private:
    void OnStart() override;
    void Redraw();

    std::shared_ptr<PlayerPlaneData> mPlaneData;
    bool isStart = false;
};

/// A plane that can be sent: dimmed while it is out on a cruise or chosen already, and its delegate power.
class DelegatePlaneItemSAComponent final : public Component {
public:
    void SetData(std::shared_ptr<PlayerPlaneData> plane, bool used);
    const std::shared_ptr<PlayerPlaneData>& Plane() const { return mPlaneData; }
    bool IsUsed() const { return isUsed; }

    View<Button> Btn{this, "."};
    View<Node> Bg_Unlocked{this, "Bg_Unlocked"};
    View<Node> Bg_Locked{this, "Bg_Locked"};
    View<Node> Bg_Cruiseing{this, "Bg_Cruiseing"};
    View<Image> Icon_Plane{this, "Icon_Plane"};
    View<Text> Text_Plane_Level{this, "Text_Plane_Level"};
    View<Image> Bg_PlaneType{this, "Bg_PlaneType"};
    View<Image> Icon_PlaneType{this, "Icon_PlaneType"};

private:
    void OnStart() override;
    void Redraw();

    std::shared_ptr<PlayerPlaneData> mPlaneData;
    bool isUsed = false;
    bool isStart = false;
};

/// A chosen plane in one of the five slots; a tap gives it back.
class PlaneShowItemSAComponent final : public Component {
public:
    void SetData(std::shared_ptr<PlayerPlaneData> plane);

    View<Button> Btn{this, "."};
    View<Image> Icon_Plane{this, "Icon_Plane"};
    View<Image> Bg_PlaneType{this, "Bg_PlaneType"};
    View<Image> Icon_PlaneType{this, "Icon_PlaneType"};

private:
    void OnStart() override;
    void Redraw();

    std::shared_ptr<PlayerPlaneData> mPlaneData;
    bool isStart = false;
};

/// A cruise on the board: waiting to be sent, under way with its timer and planes, or finished to be claimed.
class DelegateItemSAComponent final : public Component {
public:
    enum TaskState { kWaiting = 0, kCruising = 1, kFinished = 2 };

    void SetData(std::shared_ptr<DelegateTaskData> task);
    int State() const { return mTaskState; }
    const std::shared_ptr<DelegateTaskData>& Task() const { return mData; }

    View<Text> Text_Mission_Name{this, "Text_Mission_Name"};
    View<ScrollView> MaybeRewardList{this, "MaybeRewardList"};
    View<Node> MissionRewards{this, "MissionRewards"};
    View<Node> MaybeRewardItem{this, "MaybeRewardItem"};
    View<Node> Reward{this, "Reward"};
    View<Button> Btn_Claim{this, "Btn_Claim"};
    View<Node> Cruiseing{this, "Cruiseing"};
    View<Slider> Slider_MissionTime{this, "Slider_MissionTime"};
    View<Text> Text_MissionTime{this, "Text_MissionTime"};
    View<Button> Btn_SpeedUp{this, "Btn_SpeedUp"};
    View<Button> Btn_Stop{this, "Btn_Stop"};
    View<Node> Send_Troops{this, "Send_Troops"};
    View<Text> Text_Send_Time{this, "Text_Send_Time"};
    View<Button> Btn_Refresh{this, "Btn_Refresh"};
    View<Button> Btn_Send{this, "Btn_Send"};
    View<Node> PlaneObj{this, "PlaneObj"};
    View<Node> CruiseingPlaneItem{this, "CruiseingPlaneItem"};
    View<Node> Backgrounds{this, "Backgrounds"};
    View<Node> Qualities{this, "Qualities"};

private:
    void OnStart() override;
    void Update() override;
    void Redraw();
    void RedrawState();
    void Tick();
    void Send(std::string_view event, int onlyInState);

    std::shared_ptr<DelegateTaskData> mData;
    int mTaskState = kWaiting;
    std::vector<Handle<MaybeRewardItemSAComponent>> mRewardsShowList;
    std::vector<Handle<CruiseingPlaneItemSAComponent>> mPlaneItemList;
    bool isStart = false;
};

/// The formation cruise: the player's cruises in the server's slots, finished first, then under way, then waiting,
/// and every operation on them: send planes, swap or give up a waiting one, recall or hurry one under way, and
/// claim a finished one.
class UI_FormationCruise final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_FormationCruise";
    static constexpr int kSlots = 5;
    static constexpr int kRefreshGems = 50;
    static constexpr int kNoFreePlaneTip = 182;
    static constexpr int kTooLittlePowerTip = 183;

    void Init() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override {}

    /// The board from the running data's list, which it reorders in place.
    void RefreshBoard(bool checkTutorial);
    /// Finished, then under way, then waiting; each keeps its order.
    static void SortTasks(SharedList<DelegateTaskData>& tasks);
    /// Sum of the chosen planes' delegate power.
    int SelectedPower() const;
    const std::map<int, int>& Selection() const { return mCurSelectedPlaneIds; }
    void OprateDelegatePlane(int plane);
    void AutoChoose();
    const std::vector<Handle<DelegateItemSAComponent>>& Rows() const { return mDelegateItemList; }

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_Info{this, "Btn_Info"};
    View<Text> Text_Num_of_Tasks{this, "Text_Num_of_Tasks"};
    View<Node> DelegateItem{this, "DelegateItem"};
    // The delete panel.
    View<Button> DeleteMission{this, "DeleteMission"};
    View<Node> DeleteMission_Popup{this, "DeleteMission_Popup"};
    View<Button> Btn_Close_Delete{this, "Btn_Close_Delete"};
    View<Text> Text_Mission_Name{this, "Text_Mission_Name"};
    View<Node> MissionRewards{this, "MissionRewards"};
    View<Node> DeleteTaskLevelIcons{this, "DeleteTaskLevelIcons"};
    View<Button> Btn_Delete{this, "Btn_Delete"};
    View<Button> Btn_Refresh{this, "Btn_Refresh"};
    View<Text> Text_Refresh_Num{this, "Text_Refresh_Num"};
    View<Button> Btn_Refresh_Gem{this, "Btn_Refresh_Gem"};
    // The rules and the recall.
    View<Button> Panel_Rule{this, "Panel_Rule"};
    View<Node> PopupRule{this, "PopupRule"};
    View<Button> Btn_Close_Rule{this, "Btn_Close_Rule"};
    View<Button> Panel_SureStop{this, "Panel_SureStop"};
    View<Node> PopupSureStop{this, "PopupSureStop"};
    View<Button> Btn_Cancel{this, "Btn_Cancel"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    // The completion.
    View<Node> MissionComplete{this, "MissionComplete"};
    View<Node> FX_dachenggong_01{this, "FX_dachenggong_01"};
    View<Node> Text_Over{this, "Text_Over"};
    // The assignment panel.
    View<Button> PlaneMission{this, "PlaneMission"};
    View<Node> PlaneMission_Popup{this, "PlaneMission_Popup"};
    View<Button> Btn_Close_Misson{this, "Btn_Close_Misson"};
    View<Text> Text_MissionName{this, "Text_MissionName"};
    View<Text> Text_NeedTime{this, "Text_NeedTime"};
    View<Slider> Slider_PlaneMission{this, "Slider_PlaneMission"};
    View<Node> Reward_1{this, "Reward_1"};
    View<Node> Reward_2{this, "Reward_2"};
    View<Node> Icon_Reward_1_Unlock{this, "Icon_Reward_1_Unlock"};
    View<Node> Icon_Reward_2_Unlock{this, "Icon_Reward_2_Unlock"};
    View<Node> Icon_Reward_3_Unlock{this, "Icon_Reward_3_Unlock"};
    View<Text> Text_Reward_1{this, "Text_Reward_1"};
    View<Text> Text_Reward_2{this, "Text_Reward_2"};
    View<Text> Text_Reward_3{this, "Text_Reward_3"};
    View<Text> Text_MissionPoints_1{this, "Text_MissionPoints_1"};
    View<Text> Text_MissionPoints_2{this, "Text_MissionPoints_2"};
    View<Text> Text_MissionPoints_3{this, "Text_MissionPoints_3"};
    View<Node> PlaneShowItem{this, "PlaneShowItem"};
    View<Node> DelegatePlaneItem{this, "DelegatePlaneItem"};
    View<Node> SlotAnchors{this, "SlotAnchors"};
    View<Button> Btn_ConfirmSend{this, "Btn_ConfirmSend"};
    View<Button> Btn_AutoSend{this, "Btn_AutoSend"};

private:
    void OnDisposed() override;
    void Wire();
    Routine RefreshDelegateList(bool checkTutorial);
    /// Takes the row's mission as the one to act on; true if it is in the state that the action asks for now.
    bool CheckCurTaskData(const std::string& parameter, int state);
    void OpenPanel(View<Button>& panel, View<Node>& popup, bool& animating, std::function<void()> fill);
    // Each opens its panel when it is closed and closes it when it is open.
    void OprateDelegateTask();
    void OprateMissonDelete();
    void OprateRuleDes();
    void OprateSureStopUI();
    void ClosePanel(View<Button>& panel, View<Node>& popup, bool& animating, std::function<void()> after = {});
    bool IsOpen(const View<Button>& panel) const;
    void RefreshDeleteInfo();
    void RefreshDelegateUI();
    void RefreshPlaneList(bool withHint);
    void CheckDelegatePower(bool withHint);
    void SpeedUp();
    void Claim();
    void ConfirmSend();
    Routine WaitToGetRewards(SharedList<BaseItemData> rewards);
    void DoDotLogic(const SharedList<BaseItemData>& rewards, const DelegateTaskData& task);
    void OnBack();
    std::vector<std::shared_ptr<PlayerPlaneData>> PlanesByPower(bool freeOnly) const;

    SharedList<DelegateTaskData>* mDelegateTaskList = nullptr;
    std::shared_ptr<DelegateTaskData> mCurOpDelegateData;
    std::string mPickedTaskCountStr;
    std::string mNeedTimeStr;
    std::vector<Handle<DelegateItemSAComponent>> mDelegateItemList;
    std::vector<Handle<ItemShow>> rewardShowList;
    /// The delete panel's tier icons, one for each tier.
    std::vector<Handle<Node>> mDeleteTaskLevelIconList;
    bool isOpAction = false;
    bool isOpStop = false;
    bool mCompleting_ = false;
    /// A speed-up is sent and not yet answered.
    bool mSpeedingUp_ = false;
    /// A mission's planes are sent and not yet answered.
    bool mSending_ = false;
    /// A waiting mission's delete or refresh is sent and not yet answered.
    bool mChangingMission_ = false;
    /// A finished mission's claim is sent and not yet answered.
    bool mClaiming_ = false;
    /// The mission last sent: the panel that sent it, as it closes, sends it no more.
    std::shared_ptr<DelegateTaskData> mSentMission_;
    // The assignment.
    std::map<int, int> mCurSelectedPlaneIds;
    std::map<int, Handle<PlaneShowItemSAComponent>> mSelectedPlanes;
    std::vector<Handle<Node>> mSelectedPlanePosList;
    std::vector<Handle<DelegatePlaneItemSAComponent>> mAllPlanes;
};
