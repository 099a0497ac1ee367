#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "ui/modes/ModeEntry.h"

class Activity;
class BaseItemData;
class ItemShow;
class PassAward;
class StageSAComponent;

/// The play page, the menu's home tab: the start button of the campaign, the stage cell, the strips of chapter boxes
/// and of the battle pass, the entries of the other modes, the columns of offer buttons and the settings drop-down.
///
/// The menu makes a new page each time the tab is entered and destroys it when another is, so every server reply and
/// delay that may outlive it holds a handle and tests it. What must survive a battle lives in the game's facets.
class Page_PlaySAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Page_PlaySAComponent";
    /// What a campaign battle costs, and the least stock that pays it: 4 is not enough.
    static constexpr int kStageStamina = 5;
    /// The start button's delay, in real seconds, between the server's yes and the curtain.
    static constexpr float kWaitToBattleSeconds = 1.5f;

    /// The page of this scene, if the menu shows it.
    static Handle<Page_PlaySAComponent> Current();

    void ClearUIComponents() {}
    void ShowLog(std::string_view text) const;

    // Life and the mode entries.
    void InitBtnListener();
    void RefreshHonorRoadUI();
    void StartHonorRoad();
    void StartEndless();
    /// The endless entry has no mark of its own on this page.
    void RefreshEndlessUI() {}
    void BtnShowWithFactor();
    void RefreshHomeLandUI();
    void OnHomeEventClicked();
    /// True when nothing needed downloading and the action ran; else the download prompt was opened.
    bool CheckHomelandBundle(std::function<void()> action);
    void EnterActivityPage();
    void RefreshActivityUnlockMark();
    bool IsShowActivityMark() const;
    static bool CheckActivityUnlock(const Activity& activity);
    void OprateNormalBtnMenu();

    // The battle entry.
    void OnStartGameClicked();
    void ReadyToStartNormalStage(bool halfStart);
    /// The full box slots' notice's OK: the start that it held up goes on.
    void GoOnFromSlotsNotice();
    /// Static, with the page that asked, since a server's reply may find it gone.
    static void StartChecker(Handle<Page_PlaySAComponent> page, bool halfStart, bool free);
    static void CheckToBattle(Handle<Page_PlaySAComponent> page, bool halfStart, bool free);
    void CreateTutorInStartGameBtn();
    void RemoveTutorInStartGameBtn();
    void RefreshHalfFailedCount();

    // The strip of chapter boxes.
    void InitLevelBoxReward();
    void RefreshLevelBoxReward();
    void BoxRewardOneTimeMoveComplate();
    void changeBoxRewardLocal();
    void ShowBoxRewards(int localIndex);
    void HideBoxRewards();
    void OnLevelBoxClaimed(const std::string& which);

    // The battle pass.
    void InitPassAwardInfo();
    void CheckPassTips();
    void DoAddPassKillCountLogic();
    void SkipAddPassKillCountLogic();
    void RefreshPassAwardInfo();
    void BattlePassTest();
    void OnTokenClicked();

    // Timers and marks.
    void DoCheckVideoADShopLogic();
    void DoDelegateUpdateLogic();
    void DoCheckChestBoxLogic();
    void CheckTimingLogin();
    void DoCheckActivityMark();
    void DoCheckSweepingLogic();
    void DoCheckNoviceTaskLogic();
    void DoMainTraceSweepLogic();
    void RefreshPiggBankTime(bool check);
    void CheckTaskTips();
    void ShowPiggBankAnimate();
    void CheckChapterHalfProgress();

    // Announcements.
    void NewUserPopShow();
    void UnlockBattlePassAnimation(std::function<void()> act);

    /// Opens the support page with what the staff need to know of the player.
    void OpenContactUs();

    // State that other windows and tests read.
    bool battlePassShowed = false;
    bool mEndlessHint = false;
    bool IsNeedShowTimingLogin = false;
    bool IsCheckTimingLoginStatus = false;
    Handle<Node> mStartGameTips_;
    std::string mPassStr;

    // The pass counter.
    std::shared_ptr<const std::vector<std::shared_ptr<PassAward>>> mPassDataList;
    int mCurPassIndex = 0;
    int mLastPassCount = 0;
    int mTotalKillCount = 0;
    bool mStartAddPassKillCountLogic = false;
    bool mPassKillCount_Error = false;
    bool mPassKillCount_Checked = false;
    bool isOnRequestPassKillCount = false;

    // The box strip.
    std::vector<int> ShowDatas;
    std::vector<Handle<Node>> mLevelBoxes;
    bool isBoxRewardShow = false;
    int curBoxDataIndex = -1;
    std::vector<std::shared_ptr<BaseItemData>> mAwardList;
    std::vector<Handle<ItemShow>> mAwardItemList;
    std::vector<Handle<ItemShow>> mAwardEquipList;

    // The intervals of the timers, in game seconds. Those that start just above their period run on the first frame.
    bool BPreload = true;
    float mDelegateUpdateInterval_ = 5.1f;
    float mUserDistinctUpdateInterval_ = 1.1f;
    float mPlaneSupplyUpdateInterval_ = 1.1f;
    float mDynamicOfferUpdateInterval_ = 1.1f;
    float mEquipSupplyUpdateInterval_ = 1.1f;
    float mEquipMTSupplyUpdateInterval_ = 1.1f;
    float mComeBackUpdateInterval_ = 1.1f;
    float mLimitOffFighterPackUpdateInterval_ = 1.1f;
    float mOnlyOnceUpdateInterval_ = 1.1f;
    float mChristmasUpdateIntervalTag_ = 60.f;
    float mSpringFestivalUpdateIntervalTag_ = 60.f;
    float mAnniversaryUpdateIntervalTag_ = 60.f;
    float mChristmasUpdateInterval_ = 60.1f;
    float mSpringFestivalUpdateInterval_ = 60.1f;
    float mAnniversaryUpdateInterval_ = 60.1f;
    float mNoviceTaskCheckIntervar = 1.f;
    float mCheckMainSweepIntervar = 1.f;
    float mChestBoxCheckIntervar = 0.f;
    bool mNoonTimingLoginOpenStatus = false;
    bool mNightTimingLoginOpenStatus = false;
    std::string chat_str, chat_name;
    bool isOnMenuActTag = false;
    RoutineHandle scrolling;

    // The views that the page's logic uses. The offer buttons' own checks bind theirs by the same names.
    View<Button> Btn_StartGame{this, "Btn_StartGame"};
    View<Node> Bg_Sweeping{this, "Bg_Sweeping"};
    View<Text> Text_TestHalfFailedCount{this, "Text_TestHalfFailedCount"};
    View<Node> First_DoubleReward{this, "First_DoubleReward"};
    View<StageSAComponent> Stage{this, "Stage"};

    View<Button> Btn_StartGround{this, "Btn_StartGround"};
    View<Node> Mark_Hint_Ground{this, "Mark_Hint_Ground"};
    View<Node> Mask_Ground{this, "Mask_Ground"};
    View<Button> Btn_HomeEvent{this, "Btn_HomeEvent"};
    View<Node> Mask_HomeEvent{this, "Mask_HomeEvent"};
    View<Button> Btn_MopUp{this, "Btn_MopUp"};
    View<Node> Mark_Hint_MopUp{this, "Mark_Hint_MopUp"};
    View<Node> Sweep_MopUp{this, "Sweep_MopUp"};
    View<Button> Btn_DailyActivities{this, "Btn_DailyActivities"};
    View<Node> Mark_Hint_DailyActivities{this, "Mark_Hint_DailyActivities"};
    View<Node> Mask_DailyActivities{this, "Mask_DailyActivities"};
    View<Node> Mark_Sweep_DailyActivities{this, "Mark_Sweep_DailyActivities"};
    View<Button> Btn_FormationCruise{this, "Btn_FormationCruise"};
    View<Button> Btn_TimeReward{this, "Btn_TimeReward"};
    View<Node> Mark_Hint_FormationCruise{this, "Mark_Hint_FormationCruise"};
    View<Node> Sweep_FormationCruise{this, "Sweep_FormationCruise"};

    View<Node> Bg_SettingMenu{this, "Bg_SettingMenu"};
    View<Node> SettingMenu{this, "SettingMenu"};
    View<Button> Btn_Unfold{this, "Btn_Unfold"};
    View<Button> Btn_Mail{this, "Btn_Mail"};
    View<Button> Btn_Set{this, "Btn_Set"};
    View<Button> Btn_ContactUs{this, "Btn_ContactUs"};
    View<Button> Btn_Handbook{this, "Btn_Handbook"};
    View<Button> Btn_FollowFB{this, "Btn_FollowFB"};
    View<Node> Img_FB{this, "Img_FB"};
    View<Node> Icon_FB{this, "Icon_FB"};
    View<Node> Icon_TT{this, "Icon_TT"};
    View<Node> Img_TT_Japan{this, "Img_TT_Japan"};
    View<Button> Btn_Discord{this, "Btn_Discord"};
    View<Node> Image_CN{this, "Image_CN"};
    View<Button> Btn_FollowTap{this, "Btn_FollowTap"};
    View<Button> Btn_FollowHaoyou{this, "Btn_FollowHaoyou"};
    View<Button> Btn_QQGroup{this, "Btn_QQGroup"};

    View<Button> Bg_Token{this, "Bg_Token"};
    View<Node> Icon_token{this, "Icon_token"};
    View<Text> Text_TMP_Token_Level_Num{this, "Text_TMP_Token_Level_Num"};
    View<Text> Text_TMP_TokenNum{this, "Text_TMP_TokenNum"};
    View<Slider> Bg_Fill{this, "Bg_Fill"};
    View<Node> Mark_Hint_Token{this, "Mark_Hint_Token"};
    View<Node> Bg_Token_CanClaim{this, "Bg_Token_CanClaim"};

    View<Node> ScrollContent_levebox{this, "ScrollContent_levebox"};
    View<Node> Box_Reward{this, "Box_Reward"};
    View<Node> Box_reward_bg{this, "Box_reward_bg"};
    View<Button> Page_Play_Click_Bg{this, "Page_Play_Click_Bg"};

    View<Button> Btn_Task{this, "Btn_Task"};
    View<Node> Bg_Task_CanClaim{this, "Bg_Task_CanClaim"};
    View<Node> Mark_Hint_Task{this, "Mark_Hint_Task"};
    View<Button> Btn_Novice7Days{this, "Btn_Novice7Days"};
    View<Node> Mark_Hint_Novice7Days{this, "Mark_Hint_Novice7Days"};
    View<Node> Novice7Days_Content{this, "Novice7Days_Content"};
    View<Button> Btn_TimingLogin{this, "Btn_TimingLogin"};
    View<Node> Mark_Hint_TimingLogin{this, "Mark_Hint_TimingLogin"};
    View<Button> Btn_WonderfulActivity{this, "Btn_WonderfulActivity"};
    View<Node> Mark_Hint_WonderfulActivity{this, "Mark_Hint_WonderfulActivity"};
    View<Button> Btn_OfferGift_PiggyBank{this, "Btn_OfferGift_PiggyBank"};
    View<Text> Text_PiggyBank_Gem{this, "Text_PiggyBank_Gem"};
    View<Node> PiggyBank_Completed{this, "PiggyBank_Completed"};
    View<Text> Text_EndTime_OfferGift_PiggyBank{this, "Text_EndTime_OfferGift_PiggyBank"};
    View<Text> PiggBank_Title{this, "PiggBank_Title"};
    View<Node> Bg_Chat_Minimized{this, "Bg_Chat_Minimized"};

    // Buttons whose taps open windows of other features.
    View<Button> Btn_Vip{this, "Btn_Vip"};
    View<Button> Btn_LegendReappear{this, "Btn_LegendReappear"};
    View<Button> Btn_AllBilling{this, "Btn_AllBilling"};
    View<Button> Btn_DailyReward{this, "Btn_DailyReward"};
    View<Button> Btn_LoyaltyCard{this, "Btn_LoyaltyCard"};
    View<Button> Btn_LevelUpFund{this, "Btn_LevelUpFund"};
    View<Button> Btn_YouNeed{this, "Btn_YouNeed"};
    View<Button> Btn_Material_Equip{this, "Btn_Material_Equip"};
    View<Button> Btn_Material_Plane{this, "Btn_Material_Plane"};
    View<Button> Btn_ComeBack{this, "Btn_ComeBack"};
    View<Button> Btn_FirstPayment{this, "Btn_FirstPayment"};
    View<Node> Mark_Hint_First_Payment{this, "Mark_Hint_First_Payment"};
    View<Button> Btn_FighterPack{this, "Btn_FighterPack"};
    View<Node> Mark_Hint_FighterPack{this, "Mark_Hint_FighterPack"};
    View<Button> Btn_LimitedTimeFighterPack{this, "Btn_LimitedTimeFighterPack"};
    View<Button> Btn_GemWheel{this, "Btn_GemWheel"};
    View<Button> Btn_CustomGift{this, "Btn_CustomGift"};
    View<Node> Mark_Hint_CustomGift{this, "Mark_Hint_CustomGift"};
    View<Button> Btn_DynamicOffer{this, "Btn_DynamicOffer"};
    View<Node> Mark_Hint_DynamicOffer{this, "Mark_Hint_DynamicOffer"};
    View<Button> Btn_LootEpic{this, "Btn_LootEpic"};
    View<Button> Btn_TotalPay{this, "Btn_TotalPay"};
    View<Button> Btn_Holiday_Christmas{this, "Btn_Holiday_Christmas"};
    View<Text> Text_EndTime_Holiday_Christmas{this, "Text_EndTime_Holiday_Christmas"};
    View<Node> Text_Christmas{this, "Text_Christmas"};
    View<Button> Btn_Holiday_ChineseNewYear{this, "Btn_Holiday_ChineseNewYear"};
    View<Text> Text_EndTime_Holiday_ChineseNewYear{this, "Text_EndTime_Holiday_ChineseNewYear"};
    View<Node> Text_ChineseNewYear{this, "Text_ChineseNewYear"};
    View<Button> Btn_Holiday_FirstBirthday{this, "Btn_Holiday_FirstBirthday"};
    View<Text> Text_EndTime_Holiday_FirstBirthday{this, "Text_EndTime_Holiday_FirstBirthday"};
    View<Node> Text_FirstBirthday{this, "Text_FirstBirthday"};
    View<Button> Btn_DailyLimitedPack{this, "Btn_DailyLimitedPack"};
    View<Button> Btn_OfferGift_BoostPack{this, "Btn_OfferGift_BoostPack"};
    View<Button> Btn_OfferGift_LevelPack{this, "Btn_OfferGift_LevelPack"};
    View<Button> Btn_OfferGift_LoginPack{this, "Btn_OfferGift_LoginPack"};

private:
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

    void RegisterRefreshGroups();
    void OnBattlePassRefresh();
    void RequestDailyTaskStatus();
    void OnCheckOpen();
    void RefreshTwitterMark();
    void InitSocialLinks();
    void RequestStageEntry(bool halfStart, bool isBuyHalfAndVaild);
    void ShowPassLevel(int killTotal);
    void ShowPassProgress();
    void MoveLevelBoxes(float byX, float seconds, std::function<void()> done);
    void BindLevelBoxes();
    void OpenExcitingActivities(int tab);
    void OnComeBackClicked();
    void OnFirstPaymentClicked();
    void OnHolidayClicked(int which);
    static bool IsOpenFor(int64_t startMillis, int64_t endMillis);

    int mFrame_ = 0;
    bool mChristmasUpdateTag = false;
    bool mSpringFestivalUpdateTag = false;
    bool mAnniversaryUpdateTag = false;

    /// One start at a time: the server charges every enter request.
    ModeEntry mEntry_{*this};
};
