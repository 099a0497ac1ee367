/*
 * Runs the play page as a whole. OnStart reads the pass text's pattern, listens for refresh
 * messages and sets the buttons before it builds the strip of boxes; Update then drives the timers
 * and the roll of kills frame by frame, and OnDestroy settles and saves what is still rolling and
 * gives up the listeners. The entries to the modes compare the player's achieved stage with an
 * unlock stage, then open a window or show a tip. Callbacks from the server and from tweens hold a
 * handle to the page and test it, since the page may be gone by then.
 */
#include "ui/menu/play/Page_PlaySAComponent.h"

#include "ui/widgets/input/BackKeyControl.h"

#include <charconv>

#include "data/Edition.h"
#include "data/Tables.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/flow/ending/BattleResult.h"
#include "game/modes/events/VideoShop.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/modes/homeland/HomelandStock.h"
#include "game/modes/sweep/SweepData.h"
#include "game/modes/sweep/SweepRewards.h"
#include "game/payments/RedPoints.h"
#include "game/session/Calendar.h"
#include "game/session/RemoteSettings.h"
#include "game/session/SessionFlags.h"
#include "game/session/TimedLogin.h"
#include "game/session/TutorialFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/Sweeps.h"
#include "game/state/outlets/RemoteValues.h"
#include "game/state/rewards/SeasonPass.h"
#include "game/sync/ActivitySchedule.h"
#include "game/sync/PersonMerge.h"
#include "game/sync/ServerConfig.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Activities.pb.h"
#include "protocol/common/Homeland.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/offers/RewardSections.h"
#include "services/bundles/AssetBundleManager.h"
#include "tables/Activity.h"
#include "ui/loading/UI_Loading_Home.h"
#include "ui/menu/play/PlayPageWindows.h"
#include "ui/menu/play/StageSAComponent.h"
#include "ui/modes/endless/EndlessGoTo.h"
#include "ui/tips/UI_Tips_StartGame_Download.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr int kLockedTip = 66;
constexpr int kOutOfSeasonTip = 109;
/// The homeland's button shows from this frontier on, locked until the homeland itself opens.
constexpr int kHomeEventShownAbove = 11;
/// The activities whose red dots the daily-activities mark sums, in this order.
constexpr int kMarkedActivities[] = {1, 3, 5, 6, 11};
constexpr int kExpeditionDifficulties = 3;
constexpr float kMenuScaleSeconds = 0.2f;
constexpr float kMenuFadeOutSeconds = 0.25f;
constexpr float kMenuFadeInSeconds = 0.15f;
constexpr int kSixtiethFrame = 60;

// Holds the page between its OnStart and its OnDestroy; outside that time Current gives an empty
// handle.
PerRun<Handle<Page_PlaySAComponent>> sCurrent;

int Frontier() {
    return Running<PlayerProgress>().mAchieveStage_;
}

void ShowLockedTip(int unlockStage) {
    Running<Tips>().ShowTips(Format(Tips::GetShowText(kLockedTip), UnlockStages::ShownStage(unlockStage)), true);
}

}  // namespace

Handle<Page_PlaySAComponent> Page_PlaySAComponent::Current() {
    return *sCurrent;
}

void Page_PlaySAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Page_PlaySAComponent:]{0}", text);
}

void Page_PlaySAComponent::OnStart() {
    sCurrent = Handle(this);
    ShowLog("Page_PlaySAComponent Start 1");
    InitBtnListener();
    RefreshHonorRoadUI();
    BtnShowWithFactor();
    UI_Manager::Listen(this, "Page_Play_RefreshPassTips", [this] { CheckPassTips(); });
    if (const int hours = RemoteInt("refresh_video_shop"); hours > 0)
        Manager<VideoShop>().mRefreshVideoADShopLimitHour_ = hours;

    // Must come before OnBattlePassRefresh: the pass methods format with mPassStr and write the
    // result into this same label, so a later read would find finished text instead of the
    // pattern.
    if (Text_TMP_TokenNum) mPassStr = ItemLook::FormatOf(*Text_TMP_TokenNum);
    // Folded means inactive, with a scale of 0. OprateNormalBtnMenu takes the active state as its
    // record of open or folded and grows the menu from this scale.
    Bg_SettingMenu.SetActive(false);
    Btn_ContactUs.SetActive(RemoteFlag("contact_button"));
    SettingMenu->SetLocalScale(Vec3(0.f));

    Mark_Hint_TimingLogin.SetActive(false);
    Btn_TimingLogin.SetActive(false);
    IsNeedShowTimingLogin = TimedLogin::NightTimingLoginKAC() && TimedLogin::NoonTimingLoginKAC();

    OnBattlePassRefresh();
    UI_Manager::Listen(this, "RefreshBattlePass", [this] { OnBattlePassRefresh(); });

    UI_Manager::Listen(this, "ResetDailyInfo", [this] { IsCheckTimingLoginStatus = true; });
    // The special gift's checks on "Enter_PagePlay" and on a payment are the offer buttons' own.
    UI_Manager::Listen(this, "Enter_PagePlay", [this] { NewUserPopShow(); });
    UI_Manager::Listen(this, "OfferGiftYouNeedWindowClose", [] {});
    if (Mark_Hint_DailyActivities) {
        // The mark owns this one, so that it ends with the mark.
        const Handle<Page_PlaySAComponent> page(this);
        UI_Manager::GetInstance()->RegisterRefreshEvent(
            Handle<Node>(*Mark_Hint_DailyActivities),
            [page] {
                if (page) page->RefreshActivityUnlockMark();
            },
            "RefreshActivityUnlockHint");
    }
    Running<ServerConfig>().CheckBattlePass();

    // The offer, gift and activity checks of the home screen are the components beside this one on the page's node,
    // which run when they start, right after this.
    RequestDailyTaskStatus();
    Manager<CollectPopUps>().DoCheckGoldInBattle();
    Btn_OfferGift_LevelPack.SetActive(false);
    RefreshPiggBankTime(true);

    ShowLog("Page_PlaySAComponent Start 1.01");
    CheckChapterHalfProgress();
    ShowLog("Page_PlaySAComponent Start 1.02");
    Bg_Chat_Minimized.SetActive(false);
    ShowLog("Page_PlaySAComponent Start 1.03");
    if (!Manager<BattleResult>().IsUnluckStage) {
        ShowPiggBankAnimate();
        HomelandStock::GetHLItemByLevel(true);
    }
    // Called once for a page, because it appends boxes and adds listeners; a second call would add
    // another set of both.
    InitLevelBoxReward();
    ShowLog("Page_PlaySAComponent Start 2");
}

void Page_PlaySAComponent::RegisterRefreshGroups() {
    // The groups of the offer, gift and activity checks are heard by those components themselves.
    const auto on = [this](std::string_view group, RefreshListener listener) {
        UI_Manager::Listen(this, group, std::move(listener));
    };
    on("TimeRefreshHomePlayer_Updata", [this] { RefreshHomeLandUI(); });
    if (Edition::GAME_CN != 1) on("TwitterCodeChange", [this] { RefreshTwitterMark(); });
    on("HideNoviceTaskBtn", [this] { Btn_Novice7Days.SetActive(false); });
    on("Page_Play_CheckToBattle", [this] { GoOnFromSlotsNotice(); });
    on("Page_Play_CheckTaskTips", [this] { CheckTaskTips(); });
    on("Page_Play_CheckMainTaskTips", [this] { CheckTaskTips(); });
    on("CheckOpen", [this] { OnCheckOpen(); });
    on("CheckTotalPayMark", [] { Manager<RedPoints>().CheckTotalPayMark(); });
    // The main-trace sweep timer looks again on the next frame.
    on("RefreshStageIndex", [this] { mCheckMainSweepIntervar = 1.1f; });
    // "HalfStart" returns before the failed count is refreshed; any other text starts the stage
    // with false and then refreshes the count.
    on("PagePlay_CheckToEnterNormalStage", [this](const std::string& how) {
        if (how == "HalfStart") return ReadyToStartNormalStage(true);
        ReadyToStartNormalStage(false);
        RefreshHalfFailedCount();
    });
}

void Page_PlaySAComponent::OnBattlePassRefresh() {
    // Without a pass config the strip is hidden and its data is left alone; with one it is filled
    // before it is shown.
    const bool running = static_cast<bool>(Running<SeasonPass>().mBattlePassConfig);
    if (running) InitPassAwardInfo();
    Bg_Token.SetActive(running);
}

void Page_PlaySAComponent::RequestDailyTaskStatus() {
    const Handle<Page_PlaySAComponent> page(this);
    PlaneTcpOp::GetAllDailyTaskStatus([page](bool success, std::shared_ptr<PlaneTcp::DailyRestVars> vars) {
        // The answer may arrive after the page has gone. A successful one is merged into the
        // player's state all the same, while the task tips need the page and are looked at again
        // even after a failure.
        if (success) Running<PersonMerge>().CheckDailyResetVars(vars.get());
        if (page) page->CheckTaskTips();
    });
}

void Page_PlaySAComponent::OnCheckOpen() {
    CheckTaskTips();
    RefreshEndlessUI();
    RefreshHonorRoadUI();
}

void Page_PlaySAComponent::Update() {
    // The offer checks' own timers run in their components' updates.
    ++mFrame_;
    DoCheckVideoADShopLogic();
    DoAddPassKillCountLogic();
    DoDelegateUpdateLogic();
    DoCheckChestBoxLogic();
    CheckTimingLogin();
    DoCheckActivityMark();
    DoCheckSweepingLogic();
    DoCheckNoviceTaskLogic();
    DoMainTraceSweepLogic();
    RefreshActivityUnlockMark();
    // The argument is true when mFrame_ is a multiple of 60: at 60, 120 and so on.
    RefreshPiggBankTime(mFrame_ % kSixtiethFrame == 0);
}

void Page_PlaySAComponent::OnDestroy() {
    // An open drop-down goes with the page, and so does its hold on the back key.
    if (const auto keys = BackKeyControl::GetInstance(); keys && Bg_SettingMenu)
        keys->removeUIWindow(Handle<Node>(*Bg_SettingMenu));
    // The kills taken off the pass to be rolled in belong to it whatever happens to the page, even when the page goes
    // before they have begun to roll.
    if (mTotalKillCount > 0 && !mPassKillCount_Error) mStartAddPassKillCountLogic = true;
    SkipAddPassKillCountLogic();
    // SkipAddPassKillCountLogic moves the kills but leaves this flag set, for the next frame to
    // finish the roll. No frame follows here, so the check and the save are done at once.
    if (mStartAddPassKillCountLogic) {
        mStartAddPassKillCountLogic = false;
        CheckPassTips();
        RewardSections::SavePassInfo(CurrentArchive(), true);
    }
    HideBoxRewards();
    // The manager may be gone already when the page is torn down, hence the test.
    if (const auto manager = UI_Manager::GetInstance()) manager->UnRegisterRefreshEvent(Handle<Component>(this));
    // A new page may have put itself here before the old one is destroyed, so a page clears only
    // its own entry.
    if (*sCurrent == Handle(this)) sCurrent = Handle<Page_PlaySAComponent>();
}

// The modes' entries.

void Page_PlaySAComponent::RefreshHonorRoadUI() {
    Btn_StartGround.SetActive(false);
    Mark_Hint_Ground.SetActive(false);
    Mask_Ground.SetActive(Frontier() < UnlockStages::UL_HonorRoad);
}

void Page_PlaySAComponent::StartHonorRoad() {
    if (Frontier() >= UnlockStages::UL_HonorRoad) return (void)OpenPopUp("UI_ProvingGround_Main");
    ShowLockedTip(UnlockStages::UL_HonorRoad);
    RefreshHonorRoadUI();
}

void Page_PlaySAComponent::StartEndless() {
    if (Frontier() < UnlockStages::UL_Endless) return ShowLockedTip(UnlockStages::UL_Endless);
    endless_go_to::OpenOrClaimSweep();
}

void Page_PlaySAComponent::BtnShowWithFactor() {
    // The test is strict: at frontier 11 the button is still hidden, at 12 it shows.
    Btn_HomeEvent.SetActive(Frontier() > kHomeEventShownAbove);
    // The campaign's sweeps are reached from here alone, so the button shows once a stage has been cleared.
    Btn_MopUp.SetActive(Frontier() > 0);
}

namespace {

/// The homeland's season, which runs to its end time in milliseconds.
bool IsHomelandSeason() {
    // Without a config there is no season. The end time itself still counts as inside, and no
    // start is tested.
    const auto& config = Running<TimedOffers>().mHLBattlePassConfig_;
    return config && static_cast<int64_t>(config->endtime()) >= Calendar::GetTimeStamp(true);
}

}  // namespace

void Page_PlaySAComponent::RefreshHomeLandUI() {
    if (!Mask_HomeEvent) return;
    // On iOS the mask stays off whatever the season and the stage. OnHomeEventClicked keeps to its
    // own split: it drops the stage test on iOS but asks for the season on every platform.
    const bool locked = !IsHomelandSeason() || Frontier() < UnlockStages::UL_Homeland;
    Mask_HomeEvent.SetActive(locked && !RemoteSettings::IsIos());
}

void Page_PlaySAComponent::OnHomeEventClicked() {
    if (!IsHomelandSeason()) return (void)Running<Tips>().ShowTips(kOutOfSeasonTip);
    if (Frontier() < UnlockStages::UL_Homeland && !RemoteSettings::IsIos())
        return ShowLockedTip(UnlockStages::UL_Homeland);
    CheckHomelandBundle([] { UI_Loading_Home::PopHomelandLoading([] { OpenPopUp("UI_Home_Initial"); }); });
}

// Returns true when the action has run already and false when it has been left to the download
// pop-up. In that case it runs if ContinueAction is called with true, and is dropped if called
// with false.
bool Page_PlaySAComponent::CheckHomelandBundle(std::function<void()> action) {
    const auto bundles = AssetBundleManager::GetInstance();
    // No bundle manager gives an empty list, which counts as nothing to download, so the action
    // runs straight away.
    std::vector<std::string> missing =
        bundles ? bundles->BundlesOfHomelandAsset("homeland") : std::vector<std::string>{};
    if (missing.empty()) {
        action();
        return true;
    }
    // The pop-up gets its work through these static members, so all three are filled before it
    // opens.
    UI_Tips_StartGame_Download::bundleNames = std::move(missing);
    UI_Tips_StartGame_Download::StageIndex = UI_Tips_StartGame_Download::kActivityStage;
    UI_Tips_StartGame_Download::ContinueAction = [action](bool complete) {
        if (complete) action();
    };
    OpenPopUp(UI_Tips_StartGame_Download::NAME);
    return false;
}

void Page_PlaySAComponent::EnterActivityPage() {
    // With the tutorial flag set, the page opens below the unlock stage too.
    if (!Manager<TutorialFlags>().mActivityMenuOpenTag_ && Frontier() < TimedLogin::UL_ActivityLevel())
        return ShowLockedTip(TimedLogin::UL_ActivityLevel());
    UI_Manager::GetInstance()->ResetWindowsSortingOder(0);
    OpenPopUp("UI_Daily_Activities");
}

void Page_PlaySAComponent::RefreshActivityUnlockMark() {
    if (!Mark_Hint_DailyActivities) return;
    const auto& difficulties = Manager<ExpeditionRun>().mdiffDifficultDic_;
    // The size is tested as well because all_of is true for an empty dictionary, which would
    // otherwise pass for three entries that are all set.
    if (difficulties.size() == kExpeditionDifficulties &&
        std::ranges::all_of(difficulties, [](const auto& entry) { return entry.second; })) {
        Running<ActivitySchedule>().SetUnShowActivityMark(ActivitySchedule::kExpeditionActivity, false);
    }
    // The lock is read from the mask's present state, not worked out from the stage, so the mark
    // follows whatever last set the mask. When unlocked, one of the three sources is enough to
    // show it.
    const bool locked = Mask_DailyActivities && Mask_DailyActivities->IsActive();
    Mark_Hint_DailyActivities.SetActive(
        !locked && (IsShowActivityMark() || Running<Sweeps>().GetActivitySweepIsHaveOneComplete() || mEndlessHint));
}

bool Page_PlaySAComponent::IsShowActivityMark() const {
    const ActivitySchedule& schedule = Running<ActivitySchedule>();
    return std::ranges::any_of(kMarkedActivities, [&](int id) {
        const auto activity = schedule.GetActivityByActivityIndex(id);
        return activity && CheckActivityUnlock(*activity) && schedule.CheckIsShowActivityMark(*activity);
    });
}

bool Page_PlaySAComponent::CheckActivityUnlock(const Activity& activity) {
    const int64_t now = Calendar::GetTimeStamp(true);
    // The start belongs to the span and the end does not: from 1000 to 2000, an activity is open
    // at 1000 and closed at 2000.
    if (now < static_cast<int64_t>(activity.starttime()) || now >= static_cast<int64_t>(activity.endtime()))
        return false;
    const int row = static_cast<int>(activity.activityid());
    // The id from the schedule serves as a row number and may lie outside the table; such an
    // activity counts as locked and no cell is read for it.
    if (row < 0 || row >= RowCount(tables::Activity::kTable)) return false;
    return Frontier() >= Cell(tables::Activity::UnlockStage, row);
}

void Page_PlaySAComponent::OprateNormalBtnMenu() {
    // One method both opens and folds the menu. isOnMenuActTag turns away calls while a fade is
    // running and is cleared when that fade ends.
    if (isOnMenuActTag || !Bg_SettingMenu || !SettingMenu) return;
    // The support page opens in the system's browser, so there is no web view of the page's own to hide here.
    isOnMenuActTag = true;
    const Handle<Node> background(*Bg_SettingMenu);
    const Handle<CanvasGroup> fade = background->GetComponent<CanvasGroup>();
    const Handle<UI_EventExtend> touch = background->GetComponent<UI_EventExtend>();
    const Handle<Page_PlaySAComponent> page(this);
    const auto keys = BackKeyControl::GetInstance();
    if (background->IsActiveSelf()) {
        // The back key and the touch are given up as folding starts, not when it ends, so that
        // neither acts on a menu already on its way out.
        if (keys) keys->removeUIWindow(background);
        if (touch) touch->SetEnabled(false);
        Tween(this).Scale(*SettingMenu, 0.f, kMenuScaleSeconds).SetEase(Ease::eInBack);
        // The node goes inactive only when the fade ends: 0.25 seconds against 0.2 for the
        // shrinking, which has therefore run its course by then.
        Tween(this).Fade(fade, 0.f, kMenuFadeOutSeconds).OnComplete([page, background] {
            if (background) background->SetActive(false);
            if (page) page->isOnMenuActTag = false;
        });
        return;
    }
    background->SetActive(true);
    // The drop-down stands over the menu: the back key folds it first, as a tap beside it does.
    if (keys) keys->registUIWindow(background, [page] {
        if (page) page->OprateNormalBtnMenu();
    });
    if (fade) fade->SetAlpha(0.f);
    Tween(this).Scale(*SettingMenu, 1.f, kMenuScaleSeconds).SetEase(Ease::eOutBack);
    Tween(this).Fade(fade, 1.f, kMenuFadeInSeconds).OnComplete([page, touch] {
        if (touch) touch->SetEnabled(true);
        if (page) page->isOnMenuActTag = false;
    });
}

REGISTER_CLASS(Page_PlaySAComponent, Component);
