/*
 * Drives an endless battle as a chain of routines: one opens the run and starts the first wave,
 * and another handles each pause between waves. A wave goes through three stages: its table row
 * gives candidate names, one name is chosen and turned into a place in the wave list, and the
 * prefab at that place is set up and started. Picks are drawn per row at the start of the run, so
 * the wave table must be loaded by then. The wave counter is raised before a wave is built, which
 * is why the shop code looks one wave back.
 */
#include "game/flow/modes/EndlessBattle.h"

#include "battle/enemies/Enemy.h"
#include "battle/map/loop/LoopMapSystem.h"
#include "battle/waves/WaveController.h"
#include "engine/assets/Assets.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/drops/BattleExperience.h"
#include "game/flow/ending/VictoryFlight.h"
#include "game/flow/map/BattleMaps.h"
#include "game/flow/map/EndlessMaps.h"
#include "game/flow/map/MapChange.h"
#include "game/flow/modes/EndlessRun.h"
#include "game/flow/modes/EndlessWaves.h"
#include "game/flow/registries/BossRegistry.h"
#include "game/flow/score/BattleScore.h"
#include "game/flow/show/GameSounds.h"
#include "game/flow/show/TimelinePlayers.h"
#include "game/flow/stage/BattleStart.h"
#include "game/flow/stage/StageOpening.h"
#include "game/flow/stage/StartingSkills.h"
#include "game/flow/stage/WaveProgress.h"
#include "game/flow/waves/WaveCreation.h"
#include "game/flow/waves/WavePicks.h"
#include "game/state/outlets/ArchiveSections.h"

namespace {

// Compared with the wave index, so 99 is the last index that is played and 100 ends the run.
constexpr int kWavesInRun = 100;
constexpr int kNone = -1;
constexpr float kEntryStepSeconds = 1.f;
constexpr float kRestSeconds = 1.f;
constexpr float kBeforeWaveSeconds = 0.3f;

// An unknown row, a row without formations and a failed lookup all give an empty list, so callers
// have one case to test. A row with text dereferences the endless stage, so LoadEndlessData must
// have made it first.
WavePicks::WaveNames CandidatesOf(int row) {
    const EndlessWaves& waves = Manager<EndlessWaves>();
    if (row < 0 || row >= std::ssize(waves.mAllEndlessWaveDataList_)) return {};
    const std::string& text = waves.mAllEndlessWaveDataList_[row].mWaveIndexStr;
    if (text.empty()) return {};
    return Manager<WavePicks>()
        .GetRandomWaveListByGameModeType(text, *waves.mEndlessFakeStageData_, row)
        .value_or(WavePicks::WaveNames{});
}

Routine PlayEntry() {
    Manager<StageOpening>().RushMapForEntry();
    Manager<GameSounds>().PlayBGMInBattleScene(false);
    co_await Seconds(kEntryStepSeconds);
    // The map was rushed forward for the entry, so its clips are put back before the plane flies
    // in.
    if (const auto map = Manager<BattleMaps>().LoopMap()) map->ResetAllClipPos();
    Manager<TimelinePlayers>().PlayTimeLine("PlayerEnter");
    co_await Seconds(kEntryStepSeconds);
    LiftCurtain();
}

/// The shop that the wave before the present one links to, if any.
Routine VisitShop() {
    const EndlessWaves& waves = Manager<EndlessWaves>();
    // The counter has already been raised. At index 10 this reads row 9, the wave just finished;
    // past the end of the table the row is wrapped in the same way as for the wave itself.
    const int row = waves.GetEndlessWaveIndex(Manager<CurrentBattle>().GetCurrentWaveIndex() - 1);
    if (waves.mAllEndlessWaveDataList_.at(row).mLinkShopIndex_ == kNone) co_return;
    const Handle<Node> window = OpenBattleWindow("UI_InGame_Shop_Exp");
    if (window) BattleScreen().ShowEndlessShop(*window, waves.mAllEndlessWaveDataList_.at(row).mLinkShopIndex_);
    // Holds the caller until the player closes the shop.
    co_await UntilDestroyed(window);
}

void SaveBetweenWaves() {
    SaveSection(ArchiveSection::eBattle);
    SaveSection(ArchiveSection::eBattleDetail);
}

}  // namespace

void EndlessBattle::SetCurrentStageEndless() {
    Manager<CurrentBattle>().mGameModeType_ = GameModeType::eEndlessMode;
}

Routine EndlessBattle::StartEndlessGame() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    SavedBattle& saved = Manager<SavedBattle>();
    battle.mClearScreenBulletsCountDown_ = -1.f;
    battle.FightStatus = PlayerFightStatus::eFree;
    // Must come before any wave is chosen, because it draws the picks for every row and forgets
    // the used waves.
    ResetEndlessBattleWaveIndex();
    Manager<BattleStart>().UpdateBundle();
    Manager<BossRegistry>().mRegisterBossSaver_.clear();
    co_await NextFrame();

    Manager<StageOpening>().WarmUp();
    Manager<BattleMaps>().InitLoopMapSystem();
    if (battle.mPlayer_) {
        plane::SetFiring(false);
        battle.mNeedShowPauseUIWhenLoseFocus_ = true;
        // Only a resumed battle puts the saved plane back; a new one keeps the plane as it was set
        // up.
        if (battle.mResumeGameTag) RestoreSavedPlane();
    }
    co_await PlayEntry();
    co_await OfferEndlessSkills();

    Manager<WaveProgress>().IncreaseWaveIndex();
    // The tag is set before the save so that it can go into it. The battle is saved both before
    // the first wave is built and once it has started.
    saved.mInBattleTag_ = true;
    saved.SaveBattleAndDetail();
    if (Manager<WaveProgress>().IsBossStage(battle.mCurrentWave_)) co_await WarnOfBoss();
    co_await BeginEndlessWave();
    saved.SaveBattleAndDetail();
}

Routine EndlessBattle::NextEndlessWave() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    battle.mClearScreenBulletsCountDown_ = -1.f;
    battle.FightStatus = PlayerFightStatus::eFree;
    // Lasts through the rest, the shop and the map change, and is lifted only at the end of this
    // routine, once the new wave is being fought.
    plane::SetInvincible(true);
    plane::SetFiring(false);
    battle.SetGameState(GameState::ePlayingNotControl);
    co_await Manager<BattleExperience>().DoGetExpAndLevelUpLogic();

    // Raised after the experience is handed out and before the shop, which relies on the finished
    // wave being the current index minus one.
    Manager<WaveProgress>().IncreaseWaveIndex();
    // The win replaces the rest of the routine, so no further wave is built or saved.
    if (battle.GetCurrentWaveIndex() >= kWavesInRun) co_return co_await WinEndlessRun();

    co_await DoShowShopInEndless();
    co_await Seconds(kRestSeconds);
    battle.SetGameState(GameState::ePlaying);
    plane::SetFiring(true);
    UI_Manager::Refresh("UpdateBattleUI_Wave");
    if (Manager<WaveProgress>().IsBossStage(battle.mCurrentWave_)) co_await WarnOfBoss();
    Assets::ReleaseUnused();
    co_await Seconds(kBeforeWaveSeconds);

    plane::SetControl(true);
    // Saved once with the new index before the wave exists, and again after it has started.
    SaveBetweenWaves();
    co_await BeginEndlessWave();
    SaveBetweenWaves();
    // After a wave that was skipped, the next rest has begun already.
    if (battle.FightStatus == PlayerFightStatus::eFighting) plane::SetInvincible(false);
}

void EndlessBattle::ResetEndlessBattleWaveIndex() {
    WavePicks& picks = Manager<WavePicks>();
    picks.BattleWaveIndexList.clear();
    picks.mUsedWaveIndexSet.clear();
    for (int row = 0; row < std::ssize(Manager<EndlessWaves>().mAllEndlessWaveDataList_); ++row) {
        const int candidates = std::ssize(CandidatesOf(row));
        // A row without candidates still gets an entry, so that a position in this list equals the
        // row in the wave table.
        picks.BattleWaveIndexList.push_back(candidates > 0 ? Random::Range(0, candidates) : kNone);
    }
}

Routine EndlessBattle::CreateEndlessGameWave(int index) {
    const Pin manager(&Host());
    WaveCreation::ResetForNewWave();
    const std::optional<int> place = ChooseEndlessWave(index);
    co_await NextFrame();
    // Short-circuiting keeps PlaceEndlessWave from running without a place. Either failure moves
    // straight on to the next wave, so a bad row can't stall the battle.
    if (!place || !PlaceEndlessWave(*place, index)) Manager<WaveProgress>().DoNextWaveLogic();
}

bool EndlessBattle::IsShowShop(int stageIndex) {
    // The shop and the change of map share one test, so they fall in the same rest.
    return EndlessMaps::IsChangeSceneMap(stageIndex);
}

Routine EndlessBattle::DoShowShopInEndless() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    if (!IsShowShop(battle.mCurrentWave_)) co_return;
    plane::SetFiring(false);
    battle.SetGameState(GameState::ePlayingNotControl);
    // Returns at once if the finished wave links to no shop; the map changes all the same.
    co_await VisitShop();

    battle.SetGameState(GameState::ePlaying);
    plane::SetFiring(false);
    // By itself, so that it cleans up even if the battle ends meanwhile.
    co_await Host().StartRoutine(Manager<MapChange>().ChangeMap(MapChange::MapChangeKind::eEndlessMap, 0.f));
}

Routine EndlessBattle::BeginEndlessWave() {
    WaveProgress::AnnounceWave();
    co_await CreateEndlessGameWave(Manager<CurrentBattle>().GetCurrentWaveIndex());
}

Routine EndlessBattle::WinEndlessRun() {
    co_await VisitShop();
    co_await VictoryFlight::WaitPlayerGoOut();
    OpenSettlement();
}

std::optional<int> EndlessBattle::ChooseEndlessWave(int index) {
    if (index < 0 || index == std::numeric_limits<int>::max()) {
        Log::Error(Format("无尽模式 第{0}波 溢出", index));
        return std::nullopt;
    }
    const EndlessWaves& waves = Manager<EndlessWaves>();
    if (const auto* wave = waves.RunningEndlessWave()) {
        // Set before the names are checked, so a wave that is then skipped has already changed the
        // energy.
        Manager<CurrentBattle>().PilotSkillEnergyInWave_ = wave->mPilotSkillEnergyPer_;
    }
    const int row = waves.EndlessWaveIndex();
    const WavePicks::WaveNames names = CandidatesOf(row);
    if (names.empty()) {
        Log::Error(Format("无尽模式 第{0}波 随机波数数据异常", index));
        return std::nullopt;
    }

    // Taken out and cleared in one step, so a saved wave is tried only once. It counts only if it
    // is among this row's names: a saved 12 is used with names 7 and 12, but with 7 and 9 the
    // row's drawn pick is used.
    const int saved = std::exchange(Manager<EndlessRun>().mResumeEndlessWaveIndex, kNone);
    if (saved != kNone && std::ranges::count(names, std::to_string(saved)) > 0) return saved;
    const std::string& name = Manager<WavePicks>().PickedName(names, row);
    const std::optional<int> place = WavePicks::PlaceOfName(name);
    // A name that is no number gives no place, and the caller then skips the wave.
    if (!place) Log::Warning("Endless wave {} is skipped: '{}' is no number", index, name);
    return place;
}

bool EndlessBattle::PlaceEndlessWave(int place, int index) {
    WaveCreation& creation = Manager<WaveCreation>();
    const Handle<Node> prefab = creation.LoadListedWave(place);
    // A prefab that wasn't loaded and one that couldn't be placed both end up as a null wave, with
    // one error for the two.
    const Handle<WaveController> wave = prefab ? creation.PlaceWave(*prefab) : nullptr;
    if (!wave) {
        Log::Error("波数数据异常");
        return false;
    }
    // Recorded only after the wave has been placed, so a failed one leaves the previous place
    // standing.
    Manager<EndlessRun>().mEndlessRunnningWaveIndex = place;
    // A wave without enemies is still started; it only leaves the kill count as it was.
    if (wave->mTotalEnemyCount_ < 1) {
        Log::Warning(Format("无尽模式 第{0}波 随机波数数据{1} 无敌人数据", index, place));
    } else {
        Manager<BattleScore>().SetKillEnemyCountInWave(0);
    }
    creation.StartWave(*wave, place, index);
    return true;
}
