#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/modes/EndlessRecord.h"
#include "ui/menu/play/UI_Main_SkillEquip_Unlock.h"

class BaseItemData;
class HVPageView;
class Page_PlaySAComponent;
class Page_ShopSAComponent;
class PaymentKAC;

/// The menu's bar of tabs, whose nodes the menu drives itself.
class TabbarSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "TabbarSAComponent";
};

/// The window of the menu's scene, between battles: the top bar, five pages behind a bar of tabs, the marks on the
/// tabs, and what pops up or is taught on arrival. Only the current page exists; entering a page makes it afresh from
/// its template, and each return from a battle loads the scene, and so this window, again.
class UI_MainMenu final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_MainMenu";

    /// Page indices, left to right.
    enum Page : int { kShopPage = 0, kEquipPage = 1, kPlayPage = 2, kTalentPage = 3, kLeaderboardPage = 4 };
    static constexpr int kPageCount = 5;

    /// The modules that open with the frontier stage, and those that other windows announce.
    using UnlockMenuModule = ::UnlockMenuModule;
    using UpgradeOp = EndlessRecord::BackMainMenuUpgradeOp;

    /// From Init until destruction.
    static inline PerRun<bool> IsExist;
    /// The stage at which each stage-driven module opens, taken once from the unlock stages.
    static const std::array<int, static_cast<size_t>(UnlockMenuModule::EModuleCount)>& mModuleUnlockValues();

    Handle<HVPageView> HVPageView() const;
    /// The page that exists now, and its index.
    Handle<Node> CurrentPageObject() const { return mCurrentPage_; }
    int LastMenuIndex() const { return mLastMenuIndex; }
    /// A plane type that the player lacks and the remote settings do not hide.
    static bool IsPlaneShow(int planeType);
    /// Has no effect.
    void SendAnnouncement(const std::string& announcement) {}

    // Module announcements.

    /// Announces the modules that open at the frontier, or at `testStage` when that is 1 or more. `onDone` comes after
    /// the last announcement that showed at once, and not for modules of the equipment page. True when any is due.
    bool CheckUnlockAndShowFlyEffect(std::function<void(bool)> onDone, int testStage);
    void DOTEST() { CheckUnlockAndShowFlyEffect({}, mTestValue_); }
    /// Queues the announcement of the chests, after which the chest tutorial runs.
    static void ChestBoxUnlock();

    // Marks and tabs.

    void RefreshTalentUpgradeTip();
    void CheckLuckyEpicBox();
    void RefreshAssemblyNewTip();
    void RefreshAssemblyEquipTip();
    void RefreshAssemblyUpgradeTip();
    void RefreshActivityUnlockMark();
    void StartTimingFreeBox();
    void CheckEquipMenuOpen();
    void CheckLeaderBoardMenuOpen();
    /// How many equipment slots the frontier stage opens.
    static int EquipSlotCount(int stage);

    // Arrival.

    void CheckPopTutorialPlaneGift();
    void CheckUnlockNewStage();
    /// From the new-stage check until its window has gone: the menu's counters are covered, or soon will be.
    bool IsAnnouncingNewStage() const { return mAnnouncingNewStage_; }
    bool CheckUIPopLogic(bool newStage);
    bool PiggBankCallShowAFK(int windowCount);
    void PopFirstPayGift();
    void CheckPopFirstPayGift();
    void DoPopRemoteGiftByLevelFail();
    void DoPopGiftUIByLevelFail() {}
    void DoRefreshEnterLevelHintLogic();
    void CheckTodoStageFialedEquipTutor();

    // Return routing.

    /// Shows a page, as another window asks: `ShowPageByIndex(1)` for the equipment.
    void ShowPageByIndex(int page);
    /// The same within a flow that goes on from that page: it ends once the page is shown.
    Routine ShowPageByIndexRoutine(int page);
    void ShowUpgradePage(UpgradeOp op);
    static void CheckAppForceUpdate();
    static void DoAppForceUpdate();

    // Fly-in effects.

    /// Each item flies from the start button into the equipment tab; `addToStorage` grants it first.
    void ShowItemFlyToStorageEffect(const std::vector<std::shared_ptr<BaseItemData>>& items, bool addToStorage);
    void FlyKey();
    Vec3 EquipIconOriginPosition{0.f};
    int EpicCount = 0;
    int GoodCount = 0;
    int EpicShowCount = 0;
    int GoodShowCount = 0;
    bool isFlying = false;

    void ShockMainMenu();
    void RefreshBgShow();

    /// The announcement stage of the developer's test hook.
    int mTestValue_ = 0;

private:
    friend class MainMenuProbe;

    void OnCreate() override;
    void OnStarted() override;
    void Init() override;
    void Update() override;
    void OnDisposed() override;

    Handle<Node> CreatePage(int page);
    void OnPageEnter(int page, Handle<Node> pageNode);
    void EnterShopPage();
    void OfferBlueEquipSupply();
    bool IsEarlyPlayer() const;
    void PlaceEnterLevelHint(Handle<Node> under);
    void SendTabClick(std::string_view event, bool& sentFlag);
    void OnTabTap();
    void ShieldAllInput(const std::string& text);
    void OnEnterLevelHint();
    void RegisterEarlyListeners();
    void RegisterLaterListeners();
    void OnCheckOpen();
    void GeneratePendingMails();
    void CheckShopMark();
    bool IsShopWaiting() const;
    Handle<Node> PageNode(std::string_view name) const;
    Handle<Node> PlayPageNode(std::string_view name) const;
    /// Whether the newcomer's sign-in will pop by itself on the play page.
    bool WillSignInPop() const;

    // Module announcements.
    void BuildModuleMaps();
    std::vector<Handle<Node>> FlyTargets() const;
    Handle<UI_WindowBase> OpenModuleAnnouncement(int module, Handle<Node> target, bool last,
                                                 std::function<void(bool)> onDone);
    void AfterModuleAnnouncement(int module, std::function<void(bool)> onDone);
    /// Starts the lesson once nothing but the menu is open, unless `dropped` (may be empty) says by then that it is no
    /// longer due.
    Routine LeadOnceUncovered(std::string lesson, std::function<void()> endAction, std::function<bool()> dropped);
    /// The chests' lesson, once the record fetched after a lost answer has come, unless the lesson's chest is opened.
    Routine LeadToChests(std::function<void()> endAction);
    Routine WaitForActivitiesClosed(int module, std::function<void(bool)> onDone);
    Routine AnnounceOnEquipPage(int module, Handle<Node> target);

    // Arrival.
    Routine WaitToDoAfterTurialPlaneGift();
    Routine WaitHvPageAction(int page, std::function<void()> action, float delay);
    void AfterStageUnlocked();
    void AfterAnnouncements(bool newStage);
    void CheckEquipLvTip();
    bool IsChestAnnouncementDue(int windowCount) const;
    bool IsTalentTutorialDue(int windowCount) const;
    Routine EnterLevelHintLoop();

    // Return routing.
    void StartReturnRoutines();
    Routine ShowActivityPageAndPopupLeaderBoard();
    Routine ShowActivityPage();
    Routine ShowEndlessPage();
    Routine ShowHonorRoadPage();
    Routine ShowUpgradePageRoutine(UpgradeOp op);
    Routine ShowExpeditionPage();
    Routine ShowChatChannelPage();
    Routine ShowPvpActivityPage();
    Routine ShowBallActivityPage();
    Routine ShowTrialFieldActivityPage();
    Routine ShowHomelandPage();
    static Routine LoadSplashForUpdate();

    // Announcements of firsts.
    Routine ClearanceAnnouncement();
    Routine FirstScoreHighAnnouncement();
    Routine AnnounceFirst(std::string key, std::string prefix);

    Routine ShowFlyKeyEffect();
    void ShowKeyCounter(Handle<Node> group, Handle<Text> text, int held, int toFly, int& shown);

    Handle<Node> mPageCreatePos_;
    Handle<Node> mCurrentPage_;
    int mLastMenuIndex = kPlayPage;
    Vec3 HVPageInitPosition_{0.f};
    bool isHavePopUI = false;
    int mSheildCount = 0;
    int mRemoteClickTimes = 4;
    float mShopCheckInterval = 2.f;
    std::shared_ptr<PaymentKAC> netGiftData;
    std::vector<Handle<Node>> mIconObjList;
    Handle<Node> mPlayMenuClickTip;
    Handle<Node> mTalentMenuClickTip;
    Handle<Node> mEquipMenuClickTip;

    OrderedMap<int, std::vector<int>> mModuleUnlockDict;
    OrderedMap<int, std::vector<int>> mModuleUnlockDic2;
    bool mModuleMapsBuilt_ = false;
    bool isShowUnlockChestBox_ = false;

    int mGoldNum = 0;
    bool isDoTalentTutor = false;
    bool mStartTimingFreeBox = false;
    int mGoldBoxCostTime = 0;
    int mLegendBoxCostTime = 0;
    bool isNewVersionAndUnlockNewStage = false;
    bool mAnnouncingNewStage_ = false;

    // The page components of the current page; empty while another page is shown or its class is missing.
    Handle<Page_ShopSAComponent> Page_Shop;
    Handle<Component> Page_Equip;
    Handle<Page_PlaySAComponent> Page_Play;
    Handle<Component> Page_Leaderboard;

    View<Node> HVScrollView{this, "HVScrollView"};
    View<Node> PageRoot{this, "PageRoot"};
    View<Node> Bg_StageHard{this, "Bg_StageHard"};
    View<Node> Bg_StageHell{this, "Bg_StageHell"};
    View<Node> StartPos{this, "StartPos"};
    View<Node> Topbar{this, "Topbar"};
    View<Node> Mark_Hint_EpicUp{this, "Mark_Hint_EpicUp"};
    View<Node> Mark_Hint_Shop{this, "Mark_Hint_Shop"};
    View<Node> Mark_UpgradeNum_Equip{this, "Mark_UpgradeNum_Equip"};
    View<Text> Text_TMP_Num_Equip{this, "Text_TMP_Num_Equip"};
    View<Node> Mark_New_Equip{this, "Mark_New_Equip"};
    View<Node> Mark_Can_Equip{this, "Mark_Can_Equip"};
    View<Node> Mark_Upgrade_Talent{this, "Mark_Upgrade_Talent"};
    View<Node> Mark_Hint_Activity{this, "Mark_Hint_Activity"};
    View<Node> KeyBubble{this, "KeyBubble"};
    View<Node> Group_Epic{this, "Group_Epic"};
    View<Text> Text_EpicNum{this, "Text_EpicNum"};
    View<Node> Group_Good{this, "Group_Good"};
    View<Text> Text_GoodNum{this, "Text_GoodNum"};
    View<Node> FlyKey_Epic{this, "FlyKey_Epic"};
    View<Node> FlyKey_Good{this, "FlyKey_Good"};
    View<Node> KeyFlyPosCenter{this, "KeyFlyPosCenter"};
    View<Node> FlyPos_Tab_shop{this, "FlyPos_Tab_shop"};
    View<Node> FlyPos_Tab_Equip{this, "FlyPos_Tab_Equip"};
    View<Node> FlyPos_Tab_Talent{this, "FlyPos_Tab_Talent"};
    View<Node> FlyPos_Tab_Leaderboard{this, "FlyPos_Tab_Leaderboard"};
};
