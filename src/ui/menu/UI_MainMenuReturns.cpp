// Back from a battle or a mode, the menu opens again the windows that the player came from; and it leaves for the
// splash when the app must be updated.

#include "engine/core/scene/Scenes.h"
#include "framework/sound/SoundManager.h"
#include "game/GameManager.h"
#include "game/flow/ending/SettlementMarks.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/modes/EndlessRecord.h"
#include "game/modes/HonorRoad.h"
#include "game/modes/PvpStanding.h"
#include "game/modes/homeland/HomelandAssets.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/modes/homeland/HomelandRaid.h"
#include "game/session/GameQueries.h"
#include "game/session/SessionFlags.h"
#include "game/sync/ActivitySchedule.h"
#include "game/sync/LoginState.h"
#include "game/sync/catalogues/ModeCatalogue.h"
#include "protocol/common/Activities.pb.h"
#include "save/PlayerArchive.h"
#include "ui/homeland/HomelandWindows.h"
#include "ui/loading/UI_Loading_Home.h"
#include "ui/menu/MenuQueries.h"
#include "ui/menu/UI_MainMenu.h"
#include "ui/menu/prompts/UI_VersionPrompt.h"
#include "ui/modes/expedition/ExpeditionFlow.h"
#include "ui/modes/expedition/UI_Expedition_Main.h"
#include "ui/modes/worldboss/UI_WorldBoss.h"
#include "ui/ranking/UI_Ranking.h"

namespace {

// Seconds to wait before the routines below open a window or switch a page. They add up: a routine
// with kFirstWait and then kSecondWait opens its second window half a second after it began.
constexpr float kFirstWait = 0.2f;
constexpr float kSecondWait = 0.3f;
constexpr float kPlaneWait = 0.4f;
constexpr float kWorldBossWait = 0.1f;
// The leaderboard index for which the world boss window is opened beneath the ranking.
constexpr int kWorldBossRanking = 5;
// Neither 0 nor 1, the two values that StartReturnRoutines acts on.
constexpr int kNoChatReturn = -1;

void ResetSortingOrder() {
    UI_Manager::GetInstance()->ResetWindowsSortingOder(0);
}

void GoToTarget(int target) {
    Manager<GameQueries>().GoToTarget(target);
}

}  // namespace

// Turns the marks left by other parts of the game into routines on the menu. The tests are
// independent, so several routines may run side by side. Most marks are lowered by the routine
// itself once its windows were opened. A routine that gives way to a lesson before that leaves its
// mark up, and the next call here starts it again.
void UI_MainMenu::StartReturnRoutines() {
    EndlessRecord& endless = Manager<EndlessRecord>();
    // Index 0 is a valid board; -1 means none. This routine opens the activities window itself, so
    // the plain request for that window is dropped with it, or the window would be asked for
    // twice.
    if (Manager<SettlementMarks>().mWillShowLeaderBoardIndex_ >= 0) {
        StartRoutine(ShowActivityPageAndPopupLeaderBoard(), "ShowActivityPageAndPopupLeaderBoard");
        endless.IsNeedShowActvityPage = false;
    } else if (endless.IsNeedShowActvityPage) {
        StartRoutine(ShowActivityPage(), "ShowActivityPage");
        endless.IsNeedShowActvityPage = false;
    }
    if (endless.IsNeedShowMainEndlessUI) StartRoutine(ShowEndlessPage(), "ShowEndlessPage");
    if (Manager<HonorRoad>().IsNeedShowMainHonorRoadUI) StartRoutine(ShowHonorRoadPage(), "ShowHonorRoadPage");
    // The operation goes to the routine by value, so the field can be cleared at once, before the
    // routine has passed its first wait.
    if (endless.BackMainMenuIndex != UpgradeOp::eNone) {
        ShowUpgradePage(endless.BackMainMenuIndex);
        endless.BackMainMenuIndex = UpgradeOp::eNone;
    }
    if (Running<ModeCatalogue>().IsShowExpeditionMainUI) StartRoutine(ShowExpeditionPage(), "ShowExpeditionPage");
    // Read once, so at most one of the two pages starts: 0 leads to the chat channel, 1 to the PvP
    // menu.
    const int chat = Manager<PvpStanding>().mShowChatPvpMainUIByTag_;
    if (chat == 0) StartRoutine(ShowChatChannelPage(), "ShowChatChannelPage");
    if (chat == 1) StartRoutine(ShowPvpActivityPage(), "ShowPvpActivityPage");
    if (Manager<SettlementMarks>().mIsNeedShowBallActivity_)
        StartRoutine(ShowBallActivityPage(), "ShowBallActivityPage");
    if (Manager<SettlementMarks>().mIsNeedShowTrialFieldActivity_)
        StartRoutine(ShowTrialFieldActivityPage(), "ShowTrialFieldActivityPage");
    if (Manager<HomelandRaid>().IsNeedShowMainHomelandUI_) StartRoutine(ShowHomelandPage(), "ShowHomelandPage");
}

// For index 5 the activities open after 0.2 s, the world boss window after 0.5 s and the ranking
// after 0.6 s. For any other index, such as 2, the ranking comes at 0.5 s.
Routine UI_MainMenu::ShowActivityPageAndPopupLeaderBoard() {
    co_await Seconds(kFirstWait);
    ResetSortingOrder();
    menu::OpenPopUp("UI_Daily_Activities");
    co_await Seconds(kSecondWait);
    const int ranking = Manager<SettlementMarks>().mWillShowLeaderBoardIndex_;
    if (ranking == kWorldBossRanking) {
        // With no such activity in the schedule the boss window is left out, and the ranking still
        // opens.
        if (const auto boss = Running<ActivitySchedule>().GetActivityByAcID(ActivitySchedule::kWorldBossActivity)) {
            if (const auto window = UI_Manager::Open<UI_WorldBoss>()) window->OnInit(boss);
        }
        co_await Seconds(kWorldBossWait);
    }
    if (const auto board = UI_Manager::Open<UI_Ranking>()) board->InitRankIndex(ranking);
    // Lowered whether or not the board opened, so a failed window is not tried again on the next
    // return.
    Manager<SettlementMarks>().mWillShowLeaderBoardIndex_ = -1;
}

Routine UI_MainMenu::ShowActivityPage() {
    co_await Seconds(kFirstWait);
    // Tested after the wait, because a lesson may begin during it. The caller has already cleared
    // this page's mark, so a page dropped here is not tried again.
    if (menu::IsTutoring()) co_return;
    ResetSortingOrder();
    menu::OpenPopUp("UI_Daily_Activities");
}

Routine UI_MainMenu::ShowEndlessPage() {
    co_await Seconds(kFirstWait);
    if (menu::IsTutoring()) co_return;
    ResetSortingOrder();
    menu::OpenPopUp("UI_Daily_Activities");
    co_await Seconds(kSecondWait);
    menu::OpenPopUp("UI_Endless_Main");
    // Reached only when no lesson stopped the routine above; until then the mark stands.
    Manager<EndlessRecord>().IsNeedShowMainEndlessUI = false;
}

Routine UI_MainMenu::ShowHonorRoadPage() {
    co_await Seconds(kFirstWait);
    GoToTarget(kPlayPage);
    co_await Seconds(kSecondWait);
    menu::OpenPopUp("UI_ProvingGround_Main");
    Manager<HonorRoad>().IsNeedShowMainHonorRoadUI = false;
}

// The operation is copied into the routine, which outlives this call.
void UI_MainMenu::ShowUpgradePage(UpgradeOp op) {
    StartRoutine(ShowUpgradePageRoutine(op), "ShowUpgradePage");
}

Routine UI_MainMenu::ShowUpgradePageRoutine(UpgradeOp op) {
    co_await Seconds(kFirstWait);
    // A lesson that the menu began on its way back marks a control of the page it shows, and takes no back key: another
    // page, or the plane window over it, would leave the player nothing to tap.
    if (menu::IsTutoring()) co_return;
    // Plane and equipment share a page. Every operation not named here ends at the shop, so a new
    // one needs its own case to lead elsewhere.
    GoToTarget(op == UpgradeOp::eUpgradePlane || op == UpgradeOp::eUpgradeEquip ? kEquipPage
               : op == UpgradeOp::eUpgradeTanlent                               ? kTalentPage
                                                                                : kShopPage);
    if (op != UpgradeOp::eUpgradePlane) co_return;
    co_await Seconds(kPlaneWait);
    // The order counts: the window is not opened during a lesson, but it does open when the
    // equipment page is missing. Only the hiding of the plane model below is then skipped.
    if (menu::IsTutoring() || !menu::OpenPopUp("UI_SelectPlane") || !Page_Equip) co_return;
    // The equipment page shows its plane on the scene's registered holder.
    if (const Handle<Node> model = Manager<SceneRegistry>().GetRegisterGameObject("PlaneObj_equip"))
        model->SetActive(false);
}

// Starts without a wait and leaves one frame between the two windows.
Routine UI_MainMenu::ShowExpeditionPage() {
    ResetSortingOrder();
    menu::OpenPopUp("UI_Exciting_Activities");
    co_await NextFrame();
    // An empty list means that the map stays closed, though the mark is still lowered below. If
    // the list lacks just this activity, the map opens with end time 0.
    if (!Running<ActivitySchedule>().Activities().empty()) {
        const auto activity = Running<ActivitySchedule>().GetActivityByAcID(expedition::kActivity);
        if (const auto map = UI_Manager::Open<UI_Expedition_Main>())
            map->SetActivityEndTime(activity ? activity->endtime() : 0, false);
    }
    Running<ModeCatalogue>().IsShowExpeditionMainUI = false;
}

Routine UI_MainMenu::ShowChatChannelPage() {
    co_await Seconds(kFirstWait);
    GoToTarget(kPlayPage);
    co_await Seconds(kSecondWait);
    menu::OpenPopUp("UI_Chat_Channel");
    Manager<PvpStanding>().mShowChatPvpMainUIByTag_ = kNoChatReturn;
}

Routine UI_MainMenu::ShowPvpActivityPage() {
    co_await Seconds(kFirstWait);
    if (menu::IsTutoring()) co_return;
    ResetSortingOrder();
    menu::OpenPopUp("UI_Daily_Activities");
    co_await Seconds(kSecondWait);
    menu::OpenPopUp("UI_PvpMenu");
    Manager<PvpStanding>().mShowChatPvpMainUIByTag_ = kNoChatReturn;
}

Routine UI_MainMenu::ShowBallActivityPage() {
    co_await Seconds(kFirstWait);
    GoToTarget(kPlayPage);
    co_await Seconds(kFirstWait);
    ResetSortingOrder();
    menu::OpenPopUp("UI_Exciting_Activities");
    co_await Seconds(kFirstWait);
    menu::OpenPopUp("UI_BattingMaster");
    Manager<SettlementMarks>().mIsNeedShowBallActivity_ = false;
}

// Opens the same last window as ShowHonorRoadPage, but over the activities instead of the play
// page.
Routine UI_MainMenu::ShowTrialFieldActivityPage() {
    ResetSortingOrder();
    menu::OpenPopUp("UI_Exciting_Activities");
    co_await Seconds(kFirstWait);
    menu::OpenPopUp("UI_ProvingGround_Main");
    Manager<SettlementMarks>().mIsNeedShowTrialFieldActivity_ = false;
}

Routine UI_MainMenu::ShowHomelandPage() {
    co_await Seconds(kFirstWait);
    if (menu::IsTutoring()) co_return;
    ResetSortingOrder();
    using Mode = HomelandBoosters::HLBattleModeType;
    switch (Manager<HomelandBoosters>().mHLBattleModeType_) {
        case Mode::eTest:
            UI_Loading_Home::PopHomelandLoading([] {
                // Set before the window is opened, within the same callback.
                Manager<HomelandAssets>().SetHomelandBundleContainer();
                menu::OpenPopUp("UI_HomeDefense");
            });
            break;
        case Mode::eRevenge:
        case Mode::eAtk: {
            // The callback captures this answer by value, so a later change of the mode cannot
            // alter which raid list it opens: 1 for revenge, 0 for attack.
            const bool revenge = Manager<HomelandBoosters>().mHLBattleModeType_ == Mode::eRevenge;
            UI_Loading_Home::PopHomelandLoading([revenge] {
                menu::OpenPopUp("UI_Home_Initial");
                homeland_windows::OpenRaids(revenge ? 1 : 0);
            });
            break;
        }
    }
    // Lowered as soon as the loading was asked for, without waiting for its callback, and also for
    // a mode that opens nothing.
    Manager<HomelandRaid>().IsNeedShowMainHomelandUI_ = false;
}

void UI_MainMenu::ShowPageByIndex(int page) {
    StartRoutine(ShowPageByIndexRoutine(page), "ShowPageByIndex");
}

Routine UI_MainMenu::ShowPageByIndexRoutine(int page) {
    co_await Seconds(kFirstWait);
    GoToTarget(page);
}

void UI_MainMenu::CheckAppForceUpdate() {
    // The address doubles as the flag: an empty one means that no update is forced.
    if (LoginState::ForceUpdateAppUrl->empty()) return;
    DoAppForceUpdate();
}

void UI_MainMenu::DoAppForceUpdate() {
    // The progress is saved first, while the menu's scene is still loaded.
    Manager<PlayerArchive>().SaveArchiveData();
    SessionFlags::IsCanPlay = false;
    // The sound manager outlives the scene, and so the routine outlives the menu.
    SoundManager::GetInstance()->StartRoutine(LoadSplashForUpdate(), "ForceUpdate");
}

// Runs on the sound manager, so nothing after the wait may touch the menu's members.
Routine UI_MainMenu::LoadSplashForUpdate() {
    Scenes::Load("Scene_Splash");
    // The prompt must wait for the splash, or it would be opened in the scene that is being left.
    co_await Until([] { return Scenes::CurrentName() == "Scene_Splash"; });
    // The manager may be gone by now, hence the test before it is switched off.
    if (HasManager()) GameManager::GetInstance()->SetEnabled(false);
    if (const auto prompt = UI_Manager::Open<UI_VersionPrompt>(UILayer::kTopMost))
        prompt->InitWithUrl(*LoginState::ForceUpdateAppUrl, true);
}
