/*
 * Carries the game between the splash, menu and battle scenes by way of a loading scene. Each of
 * the three main routines clears what the last scene left, fills the loading bar, sets the battle
 * state, loads the next scene and then finishes the set-up. The steps are spread over waits, so
 * their order matters: objects must be gone before their templates, and state must be right before
 * the scene that reads it. Memory clean-up for the pools and for a low-memory warning lives here
 * too, each limited to one run in a set time.
 */
#include "game/session/SceneTransitions.h"

#include "engine/ui/canvas/CanvasGroup.h"
#include "game/record/BattleRecorder.h"
#include "game/session/SessionFlags.h"
#include "game/session/SpriteAtlasLoading.h"

#include "net/backend/BackEndGate.h"

#include "data/Edition.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/scene/Scenes.h"
#include "engine/input/Input.h"
#include "engine/ui/controls/Slider.h"
#include "framework/localization/Localizer.h"
#include "framework/pools/PoolManager.h"
#include "framework/prototypes/GameProtoObjectsManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "game/flow/BattleAnalytics.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/drops/BattleExperience.h"
#include "game/flow/drops/ServerDrops.h"
#include "game/flow/modes/HitBall.h"
#include "game/flow/modes/WorldBossRun.h"
#include "game/flow/show/GamePause.h"
#include "game/flow/show/GameSounds.h"
#include "game/flow/stage/BattleStart.h"
#include "game/session/DelayedActions.h"
#include "game/session/LanguageSetting.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/NoticeWindows.h"
#include "game/session/RemoteSettings.h"
#include "game/session/SessionScreens.h"
#include "game/session/TutorialFlags.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/LoginState.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "net/http/BackEnd.h"
#include "save/PlayerArchive.h"

namespace {

constexpr double kPoolCleanUpSeconds = 60;
constexpr double kLowMemoryCleanUpSeconds = 10;
constexpr float kSettleSeconds = 0.3f;
constexpr float kFanfareSeconds = 1.f;
constexpr float kReleaseSeconds = 0.2f;
constexpr float kSceneSettleSeconds = 1.f;
// A share of the bar for each real second, so an empty bar takes about 3.3 seconds.
constexpr float kBarFillPace = 0.3f;
constexpr double kGoSplashDelaySeconds = 0.2;
/// The full-screen black cover that a new player's first battle fades in from.
constexpr int kBlackCoverPrototype = 97;
constexpr float kBlackCoverFadeSeconds = 10.f;

void Track(std::string_view routine, double step) {
    TrackStep(routine, step);
}

void RestoreTimeAndSound() {
    Time::SetScale(1.f);
    const Handle<SoundManager> sound = SoundManager::GetInstance();
    sound->mSoundAudioSource_->SetPitch(1.f);
    sound->mMusicAudioSource_->SetPitch(1.f);
    sound->SetSoundVolume(1.f);
    sound->SetMusicVolume(1.f);
}

/// Only the main stages and the endless mode are saved while they run.
bool ResumesSavedBattle(const CurrentBattle& battle) {
    // Both parts are needed: in another mode the battle starts afresh even with the resume tag
    // set.
    return battle.mResumeGameTag && (battle.IsNormalModeType() || battle.IsMode(GameModeType::eEndlessMode));
}

// The wait holds its own share of the load, so what follows a co_await of this routine runs with
// the scene already loaded.
Routine LoadScene(const char* name) {
    const std::shared_ptr<SceneLoad> load = Scenes::LoadAsync(name);
    co_await Until([load] { return load->done; });
}

void ShowBlackCover() {
    const Resource<Node> cover = GameProtoObjectsManager::GetInstance()->GetProtoObject(kBlackCoverPrototype);
    if (!cover) return;
    const Handle<Node> copy = Instantiate(*cover);
    copy->SetActive(true);
    const Handle<CanvasGroup> group = copy->GetComponentInChildren<CanvasGroup>();
    if (!group) return;
    // Runs on real time, so a paused or slowed battle does not hold the cover in place. The copy
    // may be gone by the end of the fade, hence the check in the callback.
    Tween(copy).Fade(group, 0.f, kBlackCoverFadeSeconds).SetEase(Ease::eOutSine).RealTime().OnComplete([copy] {
        if (copy) copy->SetActive(false);
    });
}

}  // namespace

Routine SceneTransitions::GoSplash() {
    // Tests and sets the flag in one step: a second call during the delay ends here, and the flag
    // is cleared once the curtain has been told to close.
    if (std::exchange(*isRunningGoSplash_, true)) co_return;
    co_await RealSeconds(kGoSplashDelaySeconds);
    Manager<CurrentBattle>().SetGameState(GameState::eGoToSplash);
    Screens().CloseCurtain();
    isRunningGoSplash_ = false;
}

void SceneTransitions::TestGoSplash() {
    BackEnd::GetInstance()->StartRoutine(GoSplash());
}

void SceneTransitions::GoToSceneLoading() {
    // A second curtain that ends in the frame in which the first one's loading scene comes would, a frame later, ask
    // for the loading scene again: a second transition, whose scene change would then tear down what the first one
    // had led to, a raid's start among them.
    if (mLoadingSceneAsked_ && !mLoadingSceneAsked_->done) return;
    Host().StartRoutine(GoToSceneLoadingCoroutine());
}

Routine SceneTransitions::GoToSceneLoadingCoroutine() {
    co_await NextFrame();
    // The member is for the check in GoToSceneLoading; the local copy keeps this routine waiting
    // for its own load, even if the member is later replaced.
    const std::shared_ptr<SceneLoad> load = mLoadingSceneAsked_ = Scenes::LoadAsync(kLoadingScene);
    co_await Until([load] { return load->done; });
    UI_Manager::GetInstance()->RemoveWindowByName(UILayer::kPopUp, "UI_LoadingSpine", true);
}

Routine SceneTransitions::GoToSplashAndShowNotice() {
    // The notice comes after the load, so that it opens over the splash scene and not over the one
    // being left.
    co_await LoadScene(kSplashScene);
    Notices().ShowNotice(*BackEndGate::CurrentLimitedDesc, false, false, UILayer::kPopUp);
}

void SceneTransitions::DoBackMainMenuLogic(Handle<Slider> bar) {
    Host().StartRoutine(DoBackMainMenuLogicCoroutine(bar));
}

void SceneTransitions::DoReadyPlayLogic(Handle<Slider> bar) {
    Host().StartRoutine(DoReadyPlayLogicCoroutine(bar));
}

void SceneTransitions::DoGoToSplashLogic(Handle<Slider> bar) {
    Host().StartRoutine(DoGoToSplashLogicCoroutine(bar));
}

Routine SceneTransitions::DoPoolManagerClearUnused() {
    const Pin manager(&Host());
    if (Time::RealNow() - mLastPoolManagerClearUnusedTime > kPoolCleanUpSeconds) {
        // Stamped before the wait, so a call that arrives while the clean-up is still running
        // finds it too recent and skips it.
        mLastPoolManagerClearUnusedTime = Time::RealNow();
        co_await PoolManager::GetInstance()->ClearUnused(true);
    }
    // Waited for in either case, so a caller gives up at least one frame even when nothing is
    // cleaned.
    co_await NextFrame();
}

void SceneTransitions::OnLowMemory() {
    Host().StartRoutine(LowMemory());
}

Routine SceneTransitions::LowMemory() {
    const Pin manager(&Host());
    // Set before the time check, so that a warning within ten seconds of the last clean-up still
    // lowers the scale through ChangeQuality below.
    Manager<RemoteSettings>().mTriggeredLowMemory = true;
    if (Time::RealNow() - lastGCRealtimeSinceStartup_ > kLowMemoryCleanUpSeconds) {
        lastGCRealtimeSinceStartup_ = Time::RealNow();
        analytics::TrackEvent("OnLowMemory", "model," + BackEnd::DeviceModel() + ",uuid," + BackEnd::UUID());
        Log::Info("Low memory: letting go of the loaded templates and the pools' idle objects");
        // The clean-up is split over frames, with the templates in one and the pools' idle objects
        // in a later one, so that a single frame does not carry it all.
        GameProtoObjectsManager::GetInstance()->ReleaseAll();
        co_await NextFrame();
        co_await PoolManager::GetInstance()->ClearUnused(true);
        co_await NextFrame();
    }
    // Also when the clean-up was too soon.
    Manager<RemoteSettings>().ChangeQuality(false, true);
}

// Shared by the ways back to the menu and to the splash scene. The way into a battle uses
// DropLastScene instead, because this method resets the saved battle.
void SceneTransitions::TearDown() {
    Input::SetMultiTouch(false);
    Manager<HitBall>().QuitBallActivity();
    UI_TutorManager::GetInstance()->ClearData();
    CurrentBattle& battle = Manager<CurrentBattle>();
    battle.IsInFightScene = false;
    Manager<SessionFlags>().mFirstGoToMainMenuTag = false;
    Manager<ServerDrops>().ClearRunningDropInfo();
    // The reset must come before the save, so that the archive is written with the battle already
    // cleared.
    Manager<SavedBattle>().ResetBattleData(true);
    Manager<PlayerArchive>().SaveArchiveData();
}

// Called once the bar is full, just before the next scene loads, so that scene starts with the
// normal state and no fight status.
void SceneTransitions::EndBattleState() {
    UI_Manager::GetInstance()->ResetWindowsSortingOder();
    CurrentBattle& battle = Manager<CurrentBattle>();
    battle.SetGameState(GameState::eNormal);
    battle.FightStatus = PlayerFightStatus::eNone;
    Manager<BattleExperience>().mBossRushSkilllv_ = 1;
    Manager<WorldBossRun>().ResetWorldBossData();
}

Routine SceneTransitions::FillBar(Handle<Slider> bar) {
    // The bar is tested again in each frame, since it may be destroyed while the routine waits;
    // the transition then goes on without it. The value is capped at 1, which ends the loop. At
    // 0.02 seconds a frame, each step adds 0.006.
    while (bar && bar->Value() < 1.f) {
        bar->SetValue(std::min(1.f, bar->Value() + kBarFillPace * Time::RealDelta()));
        co_await NextFrame();
    }
}

Routine SceneTransitions::DoBackMainMenuLogicCoroutine(Handle<Slider> bar) {
    constexpr std::string_view kRoutine = "DoBackMainMenuLogicCoroutine";
    Track(kRoutine, 1);
    // Real time, because the battle may have left the time scale changed; it is put back only
    // further down.
    co_await RealSeconds(kSettleSeconds);
    TearDown();
    Track(kRoutine, 2);
    // Tweens go first, or they would go on moving objects that the pools are about to clear. The
    // pools' objects in turn go before the templates they were made from.
    Tweens::All().Kill();
    PoolManager::GetInstance()->ClearAll();
    GameProtoObjectsManager::GetInstance()->ReleaseAll();
    co_await RealSeconds(kReleaseSeconds);
    Track(kRoutine, 3);
    // Reading the request also clears it, so one language change reloads the texts once.
    if (std::exchange(Manager<LanguageSetting>().mNeedReloadLanguage_, false)) Localizer::InitDestFinder();
    RestoreTimeAndSound();
    Track(kRoutine, 4);
    co_await FillBar(bar);
    EndBattleState();
    Track(kRoutine, 6);
    co_await Seconds(kSceneSettleSeconds);
    co_await LoadScene(kMenuScene);
    Track(kRoutine, 7);
    Screens().OpenCurtain();
    // Step numbers are labels for the tracking and not a strict count: 8.5 is reported before 8.
    Track(kRoutine, 8.5);
    co_await Seconds(kSettleSeconds);
    // Held back until the curtain has had time to open.
    Manager<BattleStart>().ReleaseBundle();
    co_await Seconds(kSceneSettleSeconds);
    Track(kRoutine, 8);
    UI_Manager::Refresh("UI_LoadingOpen");
}

// Brings a battle up from the loading scene. Saving, unpausing and multi-touch wait for the start
// or resume routine to finish, so they act on a battle that is fully set up.
Routine SceneTransitions::DoReadyPlayLogicCoroutine(Handle<Slider> bar) {
    constexpr std::string_view kRoutine = "DoReadyPlayLogicCoroutine";
    CurrentBattle& battle = Manager<CurrentBattle>();
    Track(kRoutine, 1);
    co_await RealSeconds(kSettleSeconds);
    co_await DropLastScene();
    if (Edition::GAME_CN != 1) Manager<GameSounds>().PlayMusic(GD_ID_MainOption_Se_BattleBegain_String, false);
    co_await NextFrame();

    Track(kRoutine, 2);
    co_await FillBar(bar);
    // Set before the load, so that code which runs as the battle scene comes up already finds the
    // game playing.
    battle.SetGameState(GameState::ePlaying);
    battle.FightStatus = PlayerFightStatus::eFree;
    co_await RealSeconds(kSettleSeconds);
    Track(kRoutine, 5);
    co_await RealSeconds(kFanfareSeconds);
    // The black cover goes on in the frame that makes the scene, or the battle is drawn half set up for a frame.
    const bool curtain = Manager<TutorialFlags>().mBattleTutorialMoveTag_;
    const ListenerId cover =
        curtain ? ListenerId::eNone : Scenes::OnChanged().Add(&Host(), [](const std::string&, const std::string& to) {
            if (to == kBattleScene) ShowBlackCover();
        });
    // The record and the seed start with the scene itself, however long its loading took on this device.
    const ListenerId record = Scenes::OnChanged().Add(&Host(), [](const std::string&, const std::string& to) {
        if (to == kBattleScene) BattleRecorder::Begin();
    });
    co_await LoadScene(kBattleScene);
    // Both listeners serve this one load. Left in place, they would run again at the next battle
    // scene and begin its record twice. The cover's id is eNone when the curtain is used.
    Scenes::OnChanged().Remove(cover);
    Scenes::OnChanged().Remove(record);

    Track(kRoutine, 5.1);
    RestoreTimeAndSound();
    if (curtain) Screens().OpenCurtain();
    BattleStart& start = Manager<BattleStart>();
    co_await (ResumesSavedBattle(battle) ? start.DoGameFightingResumeLogic() : start.DoGameFightingStartLogic());

    Track(kRoutine, 6);
    // The tag is set before the section is saved, so that the saved battle is marked as ready.
    Manager<SavedBattle>().mBattleDataInitTag_ = true;
    SaveSection(ArchiveSection::eBattle);
    Manager<GamePause>().PauseGame(false, 0.f);
    Input::SetMultiTouch(true);
    Track(kRoutine, 7);
}

// Follows the way back to the menu, but first stops what belongs to the old session: pop-ups in
// waiting, delayed events and the timed refresh. Otherwise one of them could act while the scenes
// change.
Routine SceneTransitions::DoGoToSplashLogicCoroutine(Handle<Slider> bar) {
    constexpr std::string_view kRoutine = "DoGoToSplashLogicCoroutine";
    Track(kRoutine, 0);
    Tweens::All().Kill();
    UI_Manager::GetInstance()->ClearPopUiAction();
    SpriteAtlasLoading::ResetAssetBundle();
    Manager<DelayedActions>().ClearDelayEvent();
    if (const auto refresh = TimedRefreshInfoManager::GetInstance()) refresh->Pause();
    Host().SetEnabled(true);
    // This flag and sDoReInitLogic_ below are set before the splash scene loads, so that it finds
    // no login requested and the start-up logic due again.
    LoginState::HasRequestLogin = false;
    co_await RealSeconds(kReleaseSeconds);

    SessionFlags::sDoReInitLogic_ = true;
    Track(kRoutine, 1);
    co_await RealSeconds(kSettleSeconds);
    TearDown();
    Track(kRoutine, 2);
    PoolManager::GetInstance()->ClearAll();
    GameProtoObjectsManager::GetInstance()->ReleaseAll();
    co_await RealSeconds(kReleaseSeconds);
    Track(kRoutine, 3);
    RestoreTimeAndSound();
    Track(kRoutine, 4);
    co_await FillBar(bar);
    EndBattleState();
    Track(kRoutine, 6);
    co_await Seconds(kSceneSettleSeconds);
    co_await LoadScene(kSplashScene);
    Track(kRoutine, 7);
    Screens().OpenCurtain();
    Manager<BattleStart>().ReleaseBundle();
    co_await Seconds(kSceneSettleSeconds);
    Track(kRoutine, 8);
    UI_Manager::Refresh("UI_LoadingOpen");
}

// Clears the last scene one step to a frame, so that the work does not fall into a single long
// one. The steps are tracked under the caller's name, as 1.2 to 1.5 lie between its steps 1 and 2.
// Unlike TearDown, it leaves the saved battle alone, since the battle about to open may be a
// resumed one.
Routine SceneTransitions::DropLastScene() {
    constexpr std::string_view kRoutine = "DoReadyPlayLogicCoroutine";
    UI_TutorManager::GetInstance()->ClearData();
    Track(kRoutine, 1.2);
    co_await NextFrame();
    PoolManager::GetInstance()->ClearAll();
    Track(kRoutine, 1.3);
    co_await NextFrame();
    GameProtoObjectsManager::GetInstance()->ReleaseAll();
    Track(kRoutine, 1.4);
    co_await NextFrame();
    Manager<PlayerArchive>().SaveArchiveData();
    Track(kRoutine, 1.5);
    co_await NextFrame();
}
