#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/scroll/ScrollView.h"
#include "engine/ui/text/Text.h"
#include "framework/collections/Shared.h"
#include "framework/windows/UI_WindowBase.h"

class BaseItemData;
class DailyExpAward;
class DailyTaskData;
class DailyTaskItemSAComponent;
class Icon_NewActivity_ChestSAComponent;
class ItemNormal;
class WeekTaskData;
class WeeklyTaskItemSAComponent;

/// The task window of the main menu: the day's tasks with the activity-point bar and its chests, the week's tasks
/// with the weekly-coin bar, and a tab for the campaign's stage awards. It claims one task or all of them on the
/// server, flies the points into the bar and shows what the chests give.
class UI_Task_Popup final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Task_Popup";
    /// The sound of a point icon that lands.
    static constexpr int kPointSound = 39;

    /// Asks the server for the day's status and opens the window with it.
    static void OpenWithStatus();

    void Init() override;

    void RefreshDailyTaskInfo();
    void RefreshWeekTaskInfo();
    void RefreshAchievementInfo();
    void RefreshWeeCoin();
    void InitDailyExpInfo();
    void RefreshDailyExpInfo();
    void CheckNextExp();
    void DoFlyExpAction();
    void ShowExpRewardsPop(int index);
    void GetAllDailyTaskExps();
    void GetAllDailyRewards(SharedList<BaseItemData> rewards);
    /// Hands out what a claim of all daily tasks brought when the window is no longer there to show it: the chests
    /// that today's points reach are marked claimed, and the got-items pop-up grants what the server booked.
    static void HandOutClaimAll(SharedList<BaseItemData> rewards);
    void GetAllWeekTaskRewards();
    void GetWeekTaskRewards();
    bool CheckToExit() const;
    /// Holds the go-tos and the close while the got-items pop-up of a chest claimed alone is on its way, that many
    /// seconds, as for a claim of all.
    void HoldForRewards(float seconds);

    bool CanExit = true;
    int ShownPoints() const { return mActiveValue; }
    int PointsInFlight() const { return curFlyCount; }

private:
    void OnDisposed() override;
    void Update() override;

    void CaptureFormats();
    void WireTabs();
    Routine ChooseTab();
    void ShowPage(int page);
    void TryClose();
    void HideBubble();
    void OnServerPoints(std::string_view total);
    void OnPointLanded(bool landed);
    void CountWeekRowDone();
    void UnflagWeekClaims();
    void RestartAfterReset(bool askStatus);
    void CountDown();
    void SetShielded(bool shielded);
    /// Whether the got-items pop-up is on its way.
    static bool GrantClaimAll(SharedList<BaseItemData> collected, SharedList<BaseItemData> rewards,
                              bool eventItemShown);
    Routine HoldWhileRewardsDue(float seconds);

    std::vector<std::shared_ptr<DailyTaskData>> dailyAchivedTaskList, dailyGoingTaskList, dailyGotTaskList;
    std::vector<Handle<DailyTaskItemSAComponent>> dailyTaskItemList;
    std::vector<std::shared_ptr<DailyExpAward>> dailyExpDataList;
    std::vector<Handle<Icon_NewActivity_ChestSAComponent>> dailyExpItemList;
    int mActiveValue = 0;
    int curFlyCount = 0;
    bool needCheckExpAfterFly = false;
    std::string mEndTimeStr, mWeekEndTimeStr, mPreviewEndTimeStr;
    uint64_t mEndTimeStamp_ = 0;
    uint64_t mWeekEndTimeStamp_ = 0;
    bool popActOver = true;
    bool isGetAllDailyTaskTag = false;
    /// What the server granted with the claim of all daily tasks, handed out once the points have landed: whichever
    /// point lands last, one of this claim's or one that another claim or the server's total sent after it.
    SharedList<BaseItemData> mClaimAllRewards_;
    /// From the landing of a claim of all's points, or a chest's claim alone, until its got-items pop-up is up. A
    /// go-to then would switch the menu's page first, and the pop-up would open over what that page began, a lesson's
    /// marked control among it.
    bool mRewardsDue_ = false;
    std::vector<std::shared_ptr<WeekTaskData>> weekAchivedTaskList, weekGoingTaskList, weekGotTaskList;
    std::vector<Handle<WeeklyTaskItemSAComponent>> weekTaskItemList;
    int mActWeekTempCount_ = 0;
    /// The weekly claim-all under way: the tasks it flagged, and whether each moved the task of finishing them.
    std::vector<std::pair<std::shared_ptr<WeekTaskData>, bool>> mWeekClaims_;
    std::vector<Handle<ItemNormal>> mBubbleIcons_;

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Backdrop{this, "Backdrop"};
    View<Button> Panel{this, "Panel"};
    View<Node> Shield{this, "Shield"};
    View<Toggle> Toggle_Daily{this, "Toggle_Daily"};
    View<Toggle> Toggle_Weekly{this, "Toggle_Weekly"};
    View<Toggle> Toggle_Achievement{this, "Toggle_Achievement"};
    View<Node> Badge_Daily{this, "Badge_Daily"};
    View<Text> Text_Badge_Daily{this, "Text_Badge_Daily"};
    View<Node> Badge_Weekly{this, "Badge_Weekly"};
    View<Text> Text_Badge_Weekly{this, "Text_Badge_Weekly"};
    View<Node> Badge_Achievement{this, "Badge_Achievement"};
    View<Text> Text_Badge_Achievement{this, "Text_Badge_Achievement"};

    View<Node> Page_Daily{this, "Page_Daily"};
    View<Slider> Bar_Exp{this, "Bar_Exp"};
    View<Node> Icon_ExpTarget{this, "Icon_ExpTarget"};
    View<Text> Text_Exp{this, "Text_ExpValue"};
    View<Node> ChestRoot{this, "ChestRoot"};
    View<Text> Text_DayEndTime{this, "Text_DayEndTime"};
    View<Node> Bubble_NeedExp{this, "Bubble_NeedExp"};
    View<Text> Text_NeedExp{this, "Text_NeedExp"};
    View<Node> Bubble_ChestReward{this, "Bubble_ChestReward"};
    View<Node> ChestRewardRoot{this, "ChestRewardRoot"};
    View<ScrollView> ScrollView_Daily{this, "ScrollView_Daily"};
    View<Node> DailyContent{this, "DailyContent"};
    View<DailyTaskItemSAComponent> DailyTaskItem{this, "DailyTaskItem"};
    View<Button> Btn_GetAll_Daily{this, "Btn_GetAll_Daily"};
    View<Node> Btn_GetAll_Daily_Off{this, "Btn_GetAll_Daily_Off"};
    View<Node> Icon_FlyExp{this, "Icon_FlyExp"};

    View<Node> Page_Weekly{this, "Page_Weekly"};
    View<Node> Panel_WeekCoin{this, "Panel_WeekCoin"};
    View<Slider> Bar_WeekCoin{this, "Bar_WeekCoin"};
    View<Text> Text_WeekCoin{this, "Text_WeekCoin"};
    View<Text> Text_WeekEndTime{this, "Text_WeekEndTime"};
    View<Node> Panel_Preview{this, "Panel_Preview"};
    View<Text> Text_PreviewCoin{this, "Text_PreviewCoin"};
    View<Text> Text_PreviewEndTime{this, "Text_PreviewEndTime"};
    View<Button> Btn_Preview{this, "Btn_Preview"};
    View<Node> WeeklyContent{this, "WeeklyContent"};
    View<WeeklyTaskItemSAComponent> WeeklyTaskItem{this, "WeeklyTaskItem"};
    View<Button> Btn_GetAll_Weekly{this, "Btn_GetAll_Weekly"};
    View<Node> Btn_GetAll_Weekly_Off{this, "Btn_GetAll_Weekly_Off"};

    View<Node> Page_Achievement{this, "Page_Achievement"};
    View<Button> Btn_OpenAchievement{this, "Btn_OpenAchievement"};
    View<Node> Page_Achievement_Old{this, "Page_Achievement_Old"};
};
