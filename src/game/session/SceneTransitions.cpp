#include "game/session/SceneTransitions.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/scene/Scenes.h"
#include "engine/input/Input.h"
#include "framework/NotBuiltYet.h"
#include "framework/pools/PoolManager.h"
#include "framework/prototypes/GameProtoObjectsManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "game/flow/BattleAnalytics.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/show/GamePause.h"
#include "game/flow/show/GameSounds.h"
#include "game/flow/stage/BattleStart.h"
#include "game/state/outlets/ArchiveSections.h"
#include "save/PlayerArchive.h"

namespace {

constexpr double kPoolCleanUpSeconds = 60;
constexpr float kSettleSeconds = 0.3f;
constexpr float kFanfareSeconds = 1.f;

void TrackReadyPlay(double step) {
    TrackStep("DoReadyPlayLogicCoroutine", step);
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
    return battle.mResumeGameTag && (battle.IsNormalModeType() || battle.IsMode(GameModeType::eEndlessMode));
}

}  // namespace

void SceneTransitions::DoReadyPlayLogic() {
    Host().StartRoutine(DoReadyPlayLogicCoroutine());
}

Routine SceneTransitions::DoPoolManagerClearUnused() {
    const Pin manager(&Host());
    if (Time::RealNow() - mLastPoolManagerClearUnusedTime > kPoolCleanUpSeconds) {
        mLastPoolManagerClearUnusedTime = Time::RealNow();
        co_await PoolManager::GetInstance()->ClearUnused(true);
    }
    co_await NextFrame();
}

Routine SceneTransitions::DoReadyPlayLogicCoroutine() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    TrackReadyPlay(1);
    co_await Seconds(kSettleSeconds);
    co_await DropLastScene();
    Manager<GameSounds>().PlayMusic(GD_ID_MainOption_Se_BattleBegain_String, false);
    co_await NextFrame();

    TrackReadyPlay(2);
    NotBuiltYet("The loading window's progress bar");
    battle.SetGameState(GameState::ePlaying);
    battle.FightStatus = PlayerFightStatus::eFree;
    co_await RealSeconds(kSettleSeconds);
    TrackReadyPlay(5);
    co_await Seconds(kFanfareSeconds);
    const std::shared_ptr<SceneLoad> load = Scenes::LoadAsync(kBattleScene);
    co_await Until([load] { return load->done; });

    TrackReadyPlay(5.1);
    RestoreTimeAndSound();
    NotBuiltYet("UI_LoadingSpine::ShowOpen");
    BattleStart& start = Manager<BattleStart>();
    co_await (ResumesSavedBattle(battle) ? start.DoGameFightingResumeLogic() : start.DoGameFightingStartLogic());

    TrackReadyPlay(6);
    Manager<SavedBattle>().mBattleDataInitTag_ = true;
    SaveSection(ArchiveSection::eBattle);
    Manager<GamePause>().PauseGame(false, 0.f);
    Input::SetMultiTouch(true);
    TrackReadyPlay(7);
}

Routine SceneTransitions::DropLastScene() {
    UI_TutorManager::GetInstance()->ClearData();
    TrackReadyPlay(1.2);
    co_await NextFrame();
    PoolManager::GetInstance()->ClearAll();
    TrackReadyPlay(1.3);
    co_await NextFrame();
    GameProtoObjectsManager::GetInstance()->ReleaseAll();
    TrackReadyPlay(1.4);
    co_await NextFrame();
    Manager<PlayerArchive>().SaveArchiveData();
    TrackReadyPlay(1.5);
    co_await NextFrame();
}
