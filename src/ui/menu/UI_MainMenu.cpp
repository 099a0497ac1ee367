/*
 * Runs the main menu, which holds one page at a time: entering a tab destroys the old page and
 * builds the new one from its template. Other windows reach the menu through named refresh groups
 * that Init registers, and much of what they share lies in manager flags. OnPageEnter compares the
 * new page with mLastMenuIndex to move hints, make offers and send events, so that index changes
 * only after the comparisons. OnDisposed takes back the page view's callbacks, the back key and
 * the timed refresh.
 */
#include "ui/menu/UI_MainMenu.h"

#include "ui/hangar/Page_EquipSAComponent.h"

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/stages/StageData.h"
#include "data/table/DataSets.h"
#include "engine/animation/tween/Tween.h"
#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Settings.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/Canvas.h"
#include "framework/events/PopUpHold.h"
#include "framework/pools/PoolManager.h"
#include "framework/tutorial/UI_TutorData.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/ui/input/InputControl.h"
#include "framework/ui/paging/HVPageView.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/ending/BattleResult.h"
#include "game/flow/ending/SettlementMarks.h"
#include "game/offers/BehaviourOffers.h"
#include "game/offers/SupplyOffers.h"
#include "game/payments/Purchases.h"
#include "game/payments/VipMails.h"
#include "game/session/Calendar.h"
#include "game/session/GameStart.h"
#include "game/session/HangarRequests.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/MenuMarks.h"
#include "game/session/PlaneSelection.h"
#include "game/session/RemoteSettings.h"
#include "game/session/ServiceNotices.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProfile.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Roster.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/Mailbox.h"
#include "game/sync/ServerConfig.h"
#include "game/sync/catalogues/ForgingEnergy.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "ops/PlaneTcpOp.h"
#include "save/PlayerArchive.h"
#include "save/sections/account/MenuSections.h"
#include "save/sections/progress/DotSections.h"
#include "services/sdk/KeloSdk.h"
#include "ui/menu/MenuQueries.h"
#include "ui/menu/leaderboard/Page_LeaderboardSAComponent.h"
#include "ui/menu/play/Page_PlaySAComponent.h"
#include "ui/shop/Page_ShopSAComponent.h"
#include "ui/shop/offers/UI_OfferGift_YouNeed.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/layout/UIScreenShot.h"

namespace {

/// The homeland's windows have moved the menu's interface out of view. What the menu and its pages put up by
/// themselves waits until it is back: opened now, it would lie under the homeland's windows and hide their base.
bool MenuMovedAside() {
    // Init stores the rectangle that is tested here. Any offset other than exactly zero counts as
    // moved; without a camera, a backdrop or a rectangle the menu counts as in place.
    const Handle<Camera> camera = Camera::Main();
    const auto backdrop = camera ? camera->GetComponent<UIScreenShot>() : nullptr;
    return backdrop && backdrop->mMainUIRectTransform_ &&
           backdrop->mMainUIRectTransform_->AnchoredPosition() != Vec2(0.f);
}

/// The pages' templates, by page index.
constexpr std::array<std::string_view, UI_MainMenu::kPageCount> kPageTemplates{"Page_Shop", "Page_Equip", "Page_Play",
                                                                               "Page_Talent", "Page_Leaderboard"};
/// The page components, by page index; the talent page's is not kept.
constexpr std::array<std::string_view, UI_MainMenu::kPageCount> kPageComponents{
    "Page_ShopSAComponent", "Page_EquipSAComponent", "Page_PlaySAComponent", "", "Page_LeaderboardSAComponent"};

constexpr float kShakeSeconds = 0.5f;
constexpr Vec3 kShakeStrength{16.f, 18.f, 0.f};
constexpr int kEquipTutorFrames = 30;
constexpr int kEnterPlayFrames = 2;
constexpr float kUpdateCheckSeconds = 1.f;
constexpr float kFirstsSeconds = 2.f;
/// What the battle results write to a settings key for a first that the menu should announce, and what it writes back.
constexpr int kFirstPending = 10;
constexpr int kFirstDone = 20;

// Looks at the weapon and armor slots only, and for exactly blue: a piece of any other quality,
// higher or lower, does not count.
bool IsBlueEquipWorn() {
    const WornEquipment& worn = Running<WornEquipment>();
    for (const EquipGoodPos slot : {EquipGoodPos::eWeapon, EquipGoodPos::eArmor}) {
        const auto piece = worn.GetEquipmentByPos(slot);
        if (piece && piece->mQualityType_ == QualityType::eBlue) return true;
    }
    return false;
}

bool IsEquipMenuOpen() {
    return Manager<TutorialFlags>().mEquipMenuOpenTag_;
}

// Finds a component by the name of its actual class, so a subclass under another name does not
// match. The talent page's empty name gives null.
Handle<Component> ComponentNamed(Node& node, std::string_view className) {
    if (className.empty()) return nullptr;
    for (Component* component : node.Components()) {
        if (TypeName(typeid(*component)) == className) return Handle(component);
    }
    return nullptr;
}

}  // namespace

// Values stand by position, so their order must follow the enum. Too many would not compile, but
// too few would silently leave zeros at the end.
const std::array<int, static_cast<size_t>(UI_MainMenu::UnlockMenuModule::EModuleCount)>&
UI_MainMenu::mModuleUnlockValues() {
    static const std::array<int, static_cast<size_t>(UnlockMenuModule::EModuleCount)> values{
        UnlockStages::UL_EquipSkill1,  UnlockStages::UL_EquipSkill2, UnlockStages::UL_Endless,
        UnlockStages::UL_Annihilation, UnlockStages::UL_IllegalZone, UnlockStages::UL_WorldBoss,
        UnlockStages::UL_BossRush,     UnlockStages::UL_EquipRecast, UnlockStages::UL_Evolution,
        UnlockStages::UL_StageHard,    UnlockStages::UL_PilotUpgrade};
    return values;
}

Handle<HVPageView> UI_MainMenu::HVPageView() const {
    // The leading colons name the class; inside this window the plain name means this method.
    return HVScrollView->GetComponent<::HVPageView>();
}

// True only for a plane that the player does not own and that the remote settings do not hide.
bool UI_MainMenu::IsPlaneShow(int planeType) {
    return !Running<Roster>().IsPlaneGot(static_cast<PlaneType>(planeType)) &&
           !Manager<RemoteSettings>().mRemoteHidePlaneIds.contains(planeType);
}

void UI_MainMenu::OnCreate() {
    // A battle that a caller chooses passes through this scene before the game's data is loaded: the menu then stays
    // out of the way, as there is nothing it could show.
    if (!Tables().mEditorDataTamri) return GetNode().SetActive(false);
    GameStart::ParseSDKExtraData();
    Running<ForgingEnergy>().InitForgingData();
    Manager<VipMails>().SendDiscountsCardCheckEmail();
    Manager<VipMails>().SendHonorCardCheckEmail();
}

void UI_MainMenu::OnStarted() {
    // CreatePage hangs its page under this node, so it must be set before the first call.
    mPageCreatePos_ = *PageRoot;
    mIconObjList = HVPageView()->Icons;
    mCurrentPage_ = CreatePage(kPlayPage);
    UI_WindowBase::OnStarted();
    HVScrollView->SetLocalPosition(Vec3(0.f));
    Manager<CurrentBattle>().mNeedShowPauseUIWhenLoseFocus_ = false;
    KeloSdk::Instance().HasPaid(-1);
    if (const auto refresh = TimedRefreshInfoManager::GetInstance()) refresh->StartOrResume();
    // Read after the view was put at its local zero above, so this is its resting position.
    HVPageInitPosition_ = HVScrollView->Position();
    Log::Info("UI_MainMenu Start 1");
}

void UI_MainMenu::Init() {
    // The homeland's windows move the menu's interface aside through the camera's backdrop, and back.
    const Handle<Camera> camera = Camera::Main();
    // MenuMovedAside and the "HL_MoveUIMainMenu" listener both work on the rectangle handed over
    // here; without it the menu can never count as moved.
    if (const auto backdrop = camera ? camera->GetComponent<UIScreenShot>() : nullptr) {
        if (const Handle<Node> root = GetNode().FindDescendant("MainUIRoot"))
            backdrop->mMainUIRectTransform_ = Handle<UiRect>(&UiRect::Of(*root));
    }
    WaitPopUpsWhile(&MenuMovedAside);
    MainMenuFlags& flags = Manager<MainMenuFlags>();
    flags.mFlyPos_Tab_shop = FlyPos_Tab_shop->Position();
    flags.mFlyPos_Tab_Talent = FlyPos_Tab_Talent->Position();
    // These are static members of the page view and outlast a tutorial, so one that is broken off
    // must give back taps and drags and clear its tap area, or the tabs would stay locked.
    UI_TutorManager::GetInstance()->ForceEndTutorAppendCallback = [] {
        HVPageView::sEnableTapAction_ = true;
        HVPageView::sEnableDragAction = true;
        HVPageView::sTapControlRect_ = Rect{};
    };
    flags.IsCanCheckEmail = true;
    IsExist = true;
    if (const Handle<Canvas> canvas = GetComponent<Canvas>(); canvas && canvas->SortingOrder() > 0) {
        canvas->SetSortingOrder(0);
    }
    TutorialFlags& tutorial = Manager<TutorialFlags>();
    // Runs on the first arrival only: the flag is raised before the save, so later visits skip
    // both the save and the message to the server.
    if (!tutorial.mBattleTutorialMoveTag_) {
        tutorial.mBattleTutorialMoveTag_ = true;
        SaveSection(ArchiveSection::eOtherInfo);
        if (SessionFlags::IsUseTcp) PlaneTcpOp::UpdateTeachVars();
    }
    Manager<CurrentBattle>().mFirstPlayTag_ = false;
    isHavePopUI = Manager<PlaneSelection>().IsWillShowBuyPlane || Manager<BattleResult>().IsUnluckStage ||
                  Manager<SettlementMarks>().IsPopUpRate || !Manager<MenuMarks>().mAutoPopToSignTag_;

    StartReturnRoutines();
    StartRoutine(ClearanceAnnouncement(), "ClearanceAnnouncement");
    StartRoutine(FirstScoreHighAnnouncement(), "FirstScoreHighAnnouncement");
    RegisterEarlyListeners();
    // Stands between the two groups of listeners: those registered after it, OnCheckOpen among
    // them, do not hear a refresh raised while mails are generated. OnCheckOpen would generate
    // them again.
    GeneratePendingMails();
    RegisterLaterListeners();

    ::HVPageView& pages = *HVPageView();
    pages.OnPageChangeEvent.push_back([this](int page, bool) -> Handle<ScrollView> {
        // Only the pages with an upright list of their own answer; their classes come with the pages.
        if (page == kShopPage || page == kEquipPage || page == kLeaderboardPage) {
            if (const Handle<Node> list = PageNode("Scroll_View")) return list->GetComponent<ScrollView>();
        }
        return nullptr;
    });
    pages.OnPageEnterEvent.Add(this, [this](int page, Handle<Node> node) { OnPageEnter(page, node); });
    pages.OnClickPageChangeEvent.Add(this, [this] { OnTabTap(); });

    mRemoteClickTimes = KeloSdk::Instance().GetRemoteConfigInt("passlevel_ad_clicknum");
    RefreshTalentUpgradeTip();
    CheckLuckyEpicBox();
    netGiftData = Running<Purchases>().mPaymentKAC_;
    if (IsEquipMenuOpen()) {
        pages.OpenMenu(kEquipPage);
        RefreshAssemblyNewTip();
    } else {
        CheckEquipMenuOpen();
    }
    CheckLeaderBoardMenuOpen();
    // Asked anew, as CheckEquipMenuOpen may have changed the answer just above.
    // mStartTimingFreeBox keeps the timer from being started twice.
    if (IsEquipMenuOpen() && !mStartTimingFreeBox) StartTimingFreeBox();
    Running<ChargePoints>().ParsePaymentData(false);
    Running<Mailbox>().RefreshNotice();

    BattleResult& result = Manager<BattleResult>();
    const int stageCount = Running<StageCatalogue>().GetAllStagesCount();
    // For a player who had finished every stage when more have been added since. Stages count from
    // 0: with 100 stages a frontier of 100 fails the test, but once there are 110 it passes, as
    // 100 <= 109, and stage 100 becomes the current one. Clearing IsCompletedAllStage and saving
    // makes this happen once.
    if (Manager<SessionFlags>().mFirstGoToMainMenuTag && result.IsCompletedAllStage &&
        menu::Frontier() <= stageCount - 1) {
        isNewVersionAndUnlockNewStage = true;
        result.IsCompletedAllStage = false;
        Manager<CurrentBattle>().SetCurrentStageIndex(menu::Frontier());
        Manager<PlayerArchive>().SaveArchiveData();
    }
    CheckPopTutorialPlaneGift();
    Manager<AnalyticsEvents>().DoAFDotPointLogic();
    Listen("LoginSuccess", [] { Manager<AnalyticsEvents>().DoAFDotPointLogic(); });
    // With the menu alone registered, the back key offers to quit.
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), nullptr);
    ServiceNotices::RefreshCurrentLimited();
    if (!Manager<MenuMarks>().mIsShownUpdateTips_) {
        StartRoutine(
            []() -> Routine {
                // Real time, so the check comes a second later even if the game's clock is slowed
                // or stopped.
                co_await RealSeconds(kUpdateCheckSeconds);
                Manager<RemoteSettings>().CheckAppUpdate();
            },
            "CheckAppUpdate");
    }
    Running<ServerConfig>().CheckBattlePass();
    DoRefreshEnterLevelHintLogic();
    DoPopRemoteGiftByLevelFail();
    // With this purchase type the equipment tab opens whatever the tutorial flag says.
    if (Running<Purchases>().mPurchaseType_ == Purchases::PurchaseType::eIOS_Examine) pages.OpenMenu(kEquipPage);
    CheckAppForceUpdate();
    CheckTodoStageFialedEquipTutor();
}

void UI_MainMenu::RegisterEarlyListeners() {
    // Here "open" is in small letters and takes effect at once, while ShieldAllInput counts its
    // calls and expects "Open". Any other text blocks the canvas.
    Listen("ShieldAllTouch", [this](const std::string& text) {
        if (const Handle<Canvas> canvas = GetComponent<Canvas>()) canvas->SetHitTestable(text == "open");
    });
    Listen(kShieldGroup, &UI_MainMenu::ShieldAllInput);
    Listen(RefreshEventBus::kDefaultGroup, [this] { RefreshTalentUpgradeTip(); });
    Listen("UpGradeTalent", [this] { RefreshTalentUpgradeTip(); });
    Listen("UpdateShopUI_RefreshKeyCount", [this] {
        if (!mStartTimingFreeBox) StartTimingFreeBox();
    });
    // Gold is compared with mGoldNum first, so a general refresh that leaves it unchanged does not
    // work out the tip again.
    Listen(RefreshEventBus::kDefaultGroup, [this] {
        if (menu::Gold() != mGoldNum) RefreshAssemblyNewTip();
    });
    Listen("EquipmentDataChangeTip", [this] {
        StartRoutine(
            [this]() -> Routine {
                co_await NextFrame();
                RefreshAssemblyNewTip();
            },
            "EquipmentDataChangeTip");
    });
}

void UI_MainMenu::RegisterLaterListeners() {
    Listen("CheckOpen", &UI_MainMenu::OnCheckOpen);
    Listen("CheckLuckyEpicBoxData", [this] { CheckLuckyEpicBox(); });
    Listen("RefreshEnterLevelHint", &UI_MainMenu::OnEnterLevelHint);
    Listen("ShockMainMenu", [this] { ShockMainMenu(); });
    Listen("RefreshStageBgShow", [this] { RefreshBgShow(); });
    // The listener hears only later changes, so the background for the present stage is set by
    // hand.
    RefreshBgShow();
    Listen("UIMainMenu_ShowFlyKey", [this] { FlyKey(); });
    // Brings the interface back to exactly zero, after which MenuMovedAside is false and the
    // waiting pop-ups may open.
    Listen("HL_MoveUIMainMenu", [] {
        const Handle<Camera> camera = Camera::Main();
        const auto backdrop = camera ? camera->GetComponent<UIScreenShot>() : nullptr;
        if (backdrop && backdrop->mMainUIRectTransform_)
            backdrop->mMainUIRectTransform_->SetAnchoredPosition(Vec2(0.f));
    });
    Listen("BACK_END_REFRESH", [] { Running<Mailbox>().RefreshNotice(); });
}

// Called from Init and again on every "CheckOpen", so whatever is added here must bear being run
// repeatedly.
void UI_MainMenu::GeneratePendingMails() {
    VipMails& mails = Manager<VipMails>();
    mails.GeneratorVip20MovieTicket();
    mails.GenerateDiscountsCardVipGoods();
    mails.GenerateHonorCardVipGoods();
}

void UI_MainMenu::OnCheckOpen() {
    // Comes first because the flag that it may raise decides below whether the equipment tab
    // opens.
    CheckEquipMenuOpen();
    RefreshTalentUpgradeTip();
    CheckLeaderBoardMenuOpen();
    GeneratePendingMails();
    if (!IsEquipMenuOpen()) return;
    HVPageView()->OpenMenu(kEquipPage);
    RefreshAssemblyNewTip();
    if (!mStartTimingFreeBox) StartTimingFreeBox();
}

// Counts the shields in force: "Open" takes one away, any other text adds one. After two closings,
// one "Open" leaves 1 and input stays blocked; the second gives 0 and frees it. The count stops at
// 0, so a surplus "Open" cannot cancel a later closing.
void UI_MainMenu::ShieldAllInput(const std::string& text) {
    mSheildCount = std::max(0, mSheildCount + (text == "Open" ? -1 : 1));
    const bool open = mSheildCount == 0;
    if (const Handle<Canvas> canvas = GetComponent<Canvas>()) canvas->SetHitTestable(open);
    if (InputControl::CheckInstance()) InputControl::Instance()->SetActive(open);
}

// An index out of range gives the shop page. The caller must destroy the page before and keep the
// returned one in mCurrentPage_. The page handles are all set again each time, so those of the
// other pages are empty.
Handle<Node> UI_MainMenu::CreatePage(int page) {
    if (page < kShopPage || page > kLeaderboardPage) page = kShopPage;
    const std::string name(kPageTemplates[page]);
    // Pages are registered as windows, but live in the menu rather than in a layer.
    const Handle<Node> prefab = UI_Manager::GetInstance()->FindWindowTemplate(name);
    // A page whose template is missing from the content is an empty one.
    const Handle<Node> created = prefab ? Instantiate(*prefab, mPageCreatePos_) : Node::Create(name, mPageCreatePos_);
    if (!prefab) Log::Warning("The menu has no template for its page {}", name);
    created->SetParent(mPageCreatePos_, Keep::eLocal);
    created->SetLocalScale(Vec3(1.f));
    created->SetLocalPosition(Vec3(0.f));
    // PlayPageNode knows the play page by this name, so the node must bear the template's name
    // exactly.
    created->SetName(name);
    const Handle<Component> component = ComponentNamed(*created, kPageComponents[page]);
    Page_Shop = page == kShopPage ? created->GetComponent<Page_ShopSAComponent>() : nullptr;
    Page_Equip = page == kEquipPage ? component : nullptr;
    Page_Play = page == kPlayPage ? created->GetComponent<Page_PlaySAComponent>() : nullptr;
    Page_Leaderboard = page == kLeaderboardPage ? component : nullptr;
    return created;
}

Handle<Node> UI_MainMenu::PageNode(std::string_view name) const {
    return mCurrentPage_ ? mCurrentPage_->FindDescendant(name) : nullptr;
}

// Empty while another page is shown, so a hint meant for the play page cannot land on a node of
// the same name elsewhere.
Handle<Node> UI_MainMenu::PlayPageNode(std::string_view name) const {
    return mCurrentPage_ && mCurrentPage_->Name() == kPageTemplates[kPlayPage] ? PageNode(name) : nullptr;
}

void UI_MainMenu::OnPageEnter(int page, Handle<Node>) {
    // Kept apart because mLastMenuIndex is overwritten halfway down, while the tests here need the
    // page that was left.
    const int last = mLastMenuIndex;
    Log::Info("[ UI_MainMenu:]OnPageEnter {}", page);
    if (mCurrentPage_) mCurrentPage_->Destroy();
    mCurrentPage_ = CreatePage(page);

    if (page == kEquipPage) {
        if (Page_Equip) Page_Equip.As<Page_EquipSAComponent>()->ResetToggle();
        UI_Manager::Refresh("UpdateEquipUI");
        // Shows the hint on an equipment page that is not yet unlocked; leaving that page hides it
        // again below.
        if (mPlayMenuClickTip && !IsEquipMenuOpen()) mPlayMenuClickTip->SetActive(true);
    } else if (page == kShopPage) {
        EnterShopPage();
    }

    if (page == kEquipPage || last == kEquipPage) {
        if (last == kEquipPage && mPlayMenuClickTip && !IsEquipMenuOpen()) mPlayMenuClickTip->SetActive(false);
        RefreshAssemblyNewTip();
        // The hint on the equipment tab has served its purpose. It goes back to the pool, and
        // clearing the handle makes this run once for each hint. The tutorial's event follows 30
        // frames later, about half a second at 60 frames a second, when the new page has had time
        // to start.
        if (mEquipMenuClickTip) {
            analytics::TrackEvent("touch_equip");
            PoolManager::GetInstance()->StoreObject(mEquipMenuClickTip);
            mEquipMenuClickTip = nullptr;
            Manager<HangarRequests>().mNormalStageFailedEquipTutorStep_ = 2;
            StartRoutine(
                []() -> Routine {
                    co_await Frames(kEquipTutorFrames);
                    UI_Manager::Refresh("Page_Equip_EquipTutor");
                },
                "EquipTutor");
        }
    }
    if ((page == kTalentPage || last == kTalentPage) && mTalentMenuClickTip) {
        PoolManager::GetInstance()->StoreObject(mTalentMenuClickTip);
        mTalentMenuClickTip = nullptr;
    }
    // Leaving the leaderboard hides the hint, with two exceptions: the activity menu is open, or
    // the player arrives at an equipment page still locked, for which the hint was switched on
    // just above.
    if (last == kLeaderboardPage && page != kLeaderboardPage && mPlayMenuClickTip &&
        !Manager<TutorialFlags>().mActivityMenuOpenTag_ && !(page == kEquipPage && !IsEquipMenuOpen())) {
        mPlayMenuClickTip->SetActive(false);
    }
    // The offer is made only on the way from equipment straight to the play page, and only while
    // its flag is raised.
    if (page == kPlayPage && last == kEquipPage &&
        Running<Purchases>().mPurchaseType_ != Purchases::PurchaseType::eIOS_Examine &&
        Manager<MainMenuFlags>().mReadyShowEquipSupplyTag) {
        OfferBlueEquipSupply();
    }

    // A new player is led to the first battle: on the play page the hint sits on the start button,
    // on any other page on the play tab's icon. During a tutorial it is not moved to the tab. In
    // each branch mLastMenuIndex takes the new page.
    AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    if (!IsEarlyPlayer()) {
        mLastMenuIndex = page;
        if (page == kPlayPage) SendTabClick("click_level_tab", counters.mClickTabMainMenu_);
    } else if (page == kPlayPage) {
        PlaceEnterLevelHint(PlayPageNode("Btn_StartGame"));
        mLastMenuIndex = page;
        SendTabClick("click_level_tab", counters.mClickTabMainMenu_);
    } else {
        if (!menu::IsTutoring())
            PlaceEnterLevelHint(mIconObjList.size() > kPlayPage ? mIconObjList[kPlayPage] : nullptr);
        mLastMenuIndex = page;
    }

    if (page == kLeaderboardPage && Page_Leaderboard) {
        if (const auto board = Page_Leaderboard->GetComponent<Page_LeaderboardSAComponent>()) board->Init();
    }
    if (page == kEquipPage) {
        SendTabClick("click_equipment_tab", counters.mClickTabEquip_);
        const auto& running = UI_TutorManager::GetInstance()->GetCurrentRunningTutorData();
        if (running && running->Name == "Equip") {
            if (menu::Frontier() == 1) KeloSdk::Instance().TrackVelkEvent("Funnel_click_equipment_2", "");
            if (menu::Frontier() == 2) KeloSdk::Instance().TrackVelkEvent("Funnel_click_equipment_1", "");
        }
        if (Page_Equip) Page_Equip.As<Page_EquipSAComponent>()->AheadUnlockPlaneUpgrade();
    }
    // Lowered on every page change and raised again only for the shop, so it holds just while the
    // shop page is open.
    Manager<HangarRequests>().m_IsTrackDailyShopAdsFree = false;
    if (page == kShopPage) {
        SendTabClick("click_shop_tab", counters.mClickTabShaop_);
        Manager<HangarRequests>().m_IsTrackDailyShopAdsFree = true;
        UI_Manager::Refresh("Enter_Shop_UI");
    }
    if (page == kPlayPage) {
        CheckPopFirstPayGift();
        StartRoutine(
            []() -> Routine {
                // The page was created in this same call, so the event waits two frames to let it
                // start and listen.
                co_await Frames(kEnterPlayFrames);
                UI_Manager::Refresh("Enter_PagePlay");
            },
            "Enter_PagePlay");
        if (Page_Play) Page_Play->CreateTutorInStartGameBtn();
    }
}

void UI_MainMenu::EnterShopPage() {
    Running<ChargePoints>().ParsePaymentData(false);
    UI_Manager::Refresh("ShopDodot");
    UI_Manager::Refresh("RefreshPageShop");
    if (Page_Shop) Page_Shop->ScrollStageGiftRect();
    BehaviourOffers& behaviour = Manager<BehaviourOffers>();
    // Raised before the save and the report, so that both include this visit.
    ++behaviour.mShopClickTimesEveryDay_;
    SaveSection(ArchiveSection::eUserProperties);
    analytics::SetUserProperty("click_shop_num", std::to_string(behaviour.mShopClickTimesEveryDay_));
}

void UI_MainMenu::OfferBlueEquipSupply() {
    MainMenuFlags& flags = Manager<MainMenuFlags>();
    SupplyOffers& supply = Manager<SupplyOffers>();
    // Lowered before anything else, so one raising of the flag leads to one attempt, whether or
    // not an offer comes of it.
    flags.mReadyShowEquipSupplyTag = false;
    const int64_t now = Calendar::GetTimeStamp(false);
    supply.mWeaponEquipedTime_ = now;
    Manager<SessionFlags>().mBlueWeaponUpdateMaxTag_ = 0;
    // Setting the type to 1 closes this branch for later calls. The state is saved before the
    // window opens, so the offer counts as made even if the window cannot be opened.
    if (supply.mEquipSupplyType_ < 1 && IsBlueEquipWorn()) {
        supply.mEquipSupplyTime_ = now;
        supply.mEquipSupplyType_ = 1;
        supply.SetBlueEquipSupplyData();
        SaveSection(ArchiveSection::eSupply);
        if (const auto window = UI_OfferGift_YouNeed::Open()) {
            Manager<TutorialFlags>().mTeachOpenBuyBlueEqShow_ = true;
            window->ShowBlueEquipSupply();
        }
        return;
    }
    SaveSection(ArchiveSection::eSupply);
}

// True until the first wave of stage 1 is reached: stage 1 with wave 0 is still early, stage 1
// with wave 1 is not.
bool UI_MainMenu::IsEarlyPlayer() const {
    const PlayerProgress& progress = Running<PlayerProgress>();
    return progress.mAchieveStage_ < 1 || (progress.mAchieveStage_ == 1 && progress.mAchieveWave_ < 1);
}

// There is a single hint, moved from place to place. Position and scale are reset because the new
// parent would otherwise inherit the offsets of the old place. Without a hint or a target nothing
// changes.
void UI_MainMenu::PlaceEnterLevelHint(Handle<Node> under) {
    if (!mPlayMenuClickTip || !under) return;
    mPlayMenuClickTip->SetParent(under, Keep::eLocal);
    mPlayMenuClickTip->SetLocalPosition(Vec3(0.f));
    mPlayMenuClickTip->SetLocalScale(Vec3(1.f));
    mPlayMenuClickTip->SetActive(true);
}

void UI_MainMenu::OnEnterLevelHint() {
    if (IsEarlyPlayer() && mPlayMenuClickTip && !menu::IsTutoring()) {
        if (HVPageView()->CurrentPage() == kPlayPage) {
            PlaceEnterLevelHint(PlayPageNode("Btn_StartGame"));
        } else if (mIconObjList.size() > kPlayPage) {
            PlaceEnterLevelHint(mIconObjList[kPlayPage]);
        }
    }
    // A running tutorial has its own pointers, so the hint is hidden whatever page is open.
    if (menu::IsTutoring() && mPlayMenuClickTip) mPlayMenuClickTip->SetActive(false);
}

// sentFlag refers to the counter itself, so raising it here is what gets saved, and the event is
// not sent again while it stays raised.
void UI_MainMenu::SendTabClick(std::string_view event, bool& sentFlag) {
    if (!Manager<AnalyticsCounters>().mCloseDailyReward_ || sentFlag) return;
    sentFlag = true;
    KeloSdk::Instance().TrackEvent(std::string(event), "");
    SaveSection(ArchiveSection::eAnalyticsCounters);
}

void UI_MainMenu::OnTabTap() {
    if (!Manager<RemoteSettings>().mIsShowPassLevel_) return;
    MenuMarks& marks = Manager<MenuMarks>();
    // With mRemoteClickTimes at 3, the third tap shows the advertisement and the count starts
    // again at 0; at 1 or less every tap shows it. The count is saved on each tap, so it carries
    // over to the next session.
    if (++marks.mClickMeneBarTimes >= mRemoteClickTimes) {
        marks.mClickMeneBarTimes = 0;
        KeloSdk::Instance().ShowAd("passlevel");
    }
    MenuSections::SaveClickMenuBarData(CurrentArchive(), false);
}

// At most one of the two shows, and neither for a stage that is not hard or hell. An unknown stage
// leaves the background as it was.
void UI_MainMenu::RefreshBgShow() {
    const auto stage = Running<StageCatalogue>().GetStageData(Manager<CurrentBattle>().GetCurrentStageIndex());
    if (!stage) return;
    Bg_StageHard->SetActive(stage->mStageDf_ == StageDifficulty::eHard);
    Bg_StageHell->SetActive(stage->mStageDf_ == StageDifficulty::eHell);
}

void UI_MainMenu::ShockMainMenu() {
    const ShakeOptions shake{.vibrato = 10, .randomness = 90.f, .fadeOut = true};
    // The end of the shake sets the view back to zero, its resting place since OnStarted, so no
    // remainder of the shaking stays. The handle covers a view that is gone by then.
    Tween(this)
        .ShakePosition(*HVScrollView, kShakeStrength, kShakeSeconds, shake)
        .OnComplete([view = Handle<Node>(*HVScrollView)] {
            if (view) view->SetLocalPosition(Vec3(0.f));
        });
}

Routine UI_MainMenu::ClearanceAnnouncement() {
    return AnnounceFirst("isClearanceAnnouncement", "204_t123456789t_[");
}

Routine UI_MainMenu::FirstScoreHighAnnouncement() {
    return AnnounceFirst("isFirstScoreHighTo8000", "205_t123456789t_[");
}

// Takes its strings by value, because the routine goes on after its caller has returned and
// references to the caller's temporaries would be dead by then.
Routine UI_MainMenu::AnnounceFirst(std::string key, std::string prefix) {
    co_await Seconds(kFirstsSeconds);
    Settings& settings = Settings::Current();
    // A key that was never written reads as done, so only a result that marked it as pending is
    // announced.
    if (settings.GetInt(key, kFirstDone) != kFirstPending) co_return;
    // Written before the announcement goes out, so that the next visit does not repeat it. The "]"
    // below closes the bracket that each prefix leaves open.
    settings.SetInt(key, kFirstDone);
    SendAnnouncement(prefix + Running<PlayerProfile>().PlayerName() + "]");
}

void UI_MainMenu::Update() {
    CheckShopMark();
}

void UI_MainMenu::OnDisposed() {
    IsExist = false;
    if (HasManager()) {
        Manager<MainMenuFlags>().IsCanCheckEmail = false;
        if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
        // The page view may go first when the whole scene is taken down.
        if (const Handle<::HVPageView> pages = HVScrollView ? HVPageView() : nullptr) {
            // This callback was added without an owner and holds this window, so the whole list is
            // cleared; the enter event can be cleared by owner.
            pages->OnPageChangeEvent.clear();
            pages->OnPageEnterEvent.RemoveOwner(this);
        }
        if (const auto tutor = UI_TutorManager::GetInstance()) tutor->RemoveAllAssignTransform();
        // Pairs with StartOrResume in OnStarted: the timed refresh rests while there is no menu.
        if (const auto refresh = TimedRefreshInfoManager::GetInstance()) refresh->Pause();
    }
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(TabbarSAComponent, Component);
REGISTER_CLASS(UI_MainMenu, UI_WindowBase, mTestValue_);
