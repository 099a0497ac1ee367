/*
 * Carries the battle from the end of one wave into the next, or to the end of the stage.
 * DoNextWaveLogic is the way in: it stops once play has ended, repeats a defend wave that has
 * steps left, and otherwise starts the routine of the mode. NextWave rewards the finished wave and
 * then chooses between LeadIntoWave and FinishStage by the counter in CurrentBattle. Both move
 * that counter through IncreaseWaveIndex, so steps before that call deal with the finished wave
 * and steps after it with the coming one.
 */
#include "game/flow/stage/WaveProgress.h"

#include "battle/enemies/Enemy.h"
#include "battle/player/Player.h"
#include "data/stages/StageData.h"
#include "framework/variables/GameVariablesManager.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/drops/BattleExperience.h"
#include "game/flow/ending/ExpeditionEnding.h"
#include "game/flow/ending/VictoryFlight.h"
#include "game/flow/events/FirstBattleEvents.h"
#include "game/flow/events/WaveEvents.h"
#include "game/flow/modes/EndlessBattle.h"
#include "game/flow/modes/HalfProgress.h"
#include "game/flow/modes/PvpWaves.h"
#include "game/flow/waves/WaveCreation.h"
#include "game/flow/waves/WavePicks.h"
#include "game/modes/homeland/HomelandRaid.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/battle/WaveValues.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/AnalyticsEvents.h"

using enum GameModeType;

namespace {

constexpr int kFirstStageWithHalfProgress = 3;
/// From this counter on, the very first battle plays the waves of stage 0.
constexpr int kFirstBattleJoinsStage = 6;
// Cycles count waves from zero, which is the counter less one: with a cycle of 5, the counters 6,
// 11 and 16 bring a boss.
constexpr int kShortBossCycle = 5;
constexpr int kLongBossCycle = 10;
constexpr float kBetweenEventsSeconds = 1.f;
constexpr float kBeforeWaveSeconds = 0.3f;
constexpr float kExpeditionPickUpSeconds = 1.2f;

// A wave without a data row counts as a boss wave, as does one whose first drop value is not zero.
bool IsTrialFieldBossWave(const CurrentBattle& battle) {
    const std::shared_ptr<BattleWaveData> wave = battle.WaveRow(battle.GetCurrentWaveIndex());
    return !wave || wave->mBossRushDropSkillMTCount_.first != 0;
}

/// A base has two waves for each platform: its cannons, and then its boss.
void MarkPlatformBeaten(int waveIndex) {
    // Index 3 is the boss of platform 1 and marks it; index 2, the cannons of the same platform,
    // marks nothing.
    if (waveIndex % 2 == 1) Manager<HomelandRaid>().mHLDefeatStatusList_.at(waveIndex / 2) = true;
}

}  // namespace

void WaveProgress::DoNextWaveLogic() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    if (battle.GetGameState() == GameState::eEndPlay) {
        battle.mNeedShowPauseUIWhenLoseFocus_ = false;
        return;
    }
    // A repeated wave returns here, before the success is reported and the status set free, since
    // the wave as a whole is not over.
    if (battle.IsMode(eDefendMode) && RepeatDefendWave()) return;

    Manager<AnalyticsEvents>().doLevelSuccessDot(true);
    // Before the routine, which may come to the end of the stage without a single wait.
    battle.FightStatus = PlayerFightStatus::eFree;
    if (battle.IsActivity(ActivityType::ePvp)) {
        Host().StartRoutine(Manager<PvpWaves>().NextPvpWave(), BattleRoutine::kNextPvpWave);
    } else if (battle.IsMode(eEndlessMode)) {
        Host().StartRoutine(Manager<EndlessBattle>().NextEndlessWave(), BattleRoutine::kNextEndlessWave);
    } else {
        Host().StartRoutine(NextWave(), BattleRoutine::kNextWave);
    }
}

// Runs between two waves. The counter still stands at the finished wave until one of the two last
// routines moves it, so the platform has to be marked before them.
Routine WaveProgress::NextWave() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    battle.mClearScreenBulletsCountDown_ = -1.f;
    co_await RewardWave();
    if (battle.IsMode(eHomelandMode)) MarkPlatformBeaten(battle.GetCurrentWaveIndex());
    // With a WaveCount of 10, counter 10 still leads into another wave and counter 11 finishes the
    // stage. Only the chosen routine is created.
    co_await (battle.mCurrentWave_ > battle.WaveCount() ? FinishStage() : LeadIntoWave());
}

void WaveProgress::AnnounceWave() {
    Enemy::ResetEnemyIgnoreAtkFinishedCounter();
    UI_Manager::Refresh("PlayerEvent", "NewWaveStart");
    Manager<CurrentBattle>().FightStatus = PlayerFightStatus::eFighting;
}

// Announces first, so that the status is already eFighting while the enemies are being made.
Routine WaveProgress::BeginWave() {
    AnnounceWave();
    co_await Manager<WaveCreation>().CreateGameWave(Manager<CurrentBattle>().GetCurrentWaveIndex());
}

void WaveProgress::IncreaseWaveIndex() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    // Keeps the old value: the halfway test asks about the wave just finished, although the
    // counter has already moved.
    const int finished = battle.mCurrentWave_++;
    const int stage = battle.mCurrentStageIndex_;
    // Half progress is set only on the stage that equals mAchieveStage_, and not below index 3.
    if (stage >= kFirstStageWithHalfProgress && stage == Running<PlayerProgress>().mAchieveStage_ &&
        finished == battle.HalfWayCounter()) {
        Manager<HalfProgress>().SetHalfProgress();
    }
    // Happens once the fifth counter is finished. The picks are reset along with the stage, as
    // they were made for the stage being left.
    if (battle.mFirstPlayTag_ && battle.mCurrentWave_ == kFirstBattleJoinsStage) {
        battle.SetCurrentStageIndex(0);
        Manager<WavePicks>().ResetBattleWaveIndex();
    }
    Running<WaveValues>().initNewWaveSomeVar();
    battle.UpdateRunningStageProgress();
}

// Takes the counter, not the index. The trial field is the exception: it answers for the battle's
// present wave, whatever counter is passed.
bool WaveProgress::IsBossStage(int stageIndex) const {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    const int wave = stageIndex - 1;
    if (battle.IsMode(eBossMode)) return true;
    // Has no exception for wave 0, so a defend stage opens with a boss wave and has the next at
    // counter 6.
    if (battle.IsMode(eDefendMode)) return wave % kShortBossCycle == 0;
    if (battle.IsActivity(ActivityType::eBall)) return false;
    if (battle.IsActivity(ActivityType::eTrialField)) return IsTrialFieldBossWave(battle);
    const bool shortCycle = battle.IsMode(eFirstPlayMode) || battle.IsMode(eEndlessMode);
    // Zero is divisible by every cycle, so without the first test the opening wave would count as
    // a boss wave. Counter 6 is wave 5: a boss in the short cycle, but none in the long one, where
    // counter 11 is the first.
    return wave != 0 && wave % (shortCycle ? kShortBossCycle : kLongBossCycle) == 0;
}

// Counts the steps of one wave. With mSecondStepWaveCount_ at 3, the calls raise the step to 1 and
// 2 and create the wave again; the third reaches 3, resets the step and lets the battle go on. A
// missing row also lets it go on, while missing stage data stops here with an error.
bool WaveProgress::RepeatDefendWave() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    ++battle.mCurrentWaveSecondStep_;
    if (!battle.CurrentStage()) {
        Log::Error(Format("未发现第{0}关卡数据", battle.mCurrentStageIndex_));
        return true;
    }
    const std::shared_ptr<BattleWaveData> wave = battle.WaveRow(battle.GetCurrentWaveIndex());
    if (wave && battle.mCurrentWaveSecondStep_ < wave->mSecondStepWaveCount_) {
        Host().StartRoutine(Manager<WaveCreation>().CreateGameWave(battle.GetCurrentWaveIndex()),
                            BattleRoutine::kNextWave);
        return true;
    }
    battle.mCurrentWaveSecondStep_ = 0;
    return false;
}

// Holds fire while experience and level-ups are dealt with, except on hard difficulty, where the
// plane keeps firing.
Routine WaveProgress::RewardWave() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    if (!battle.IsDifficulty(StageDifficulty::eHard)) plane::SetFiring(false);
    if (battle.mFirstPlayTag_ && battle.GetCurrentWaveIndex() == 0) {
        if (const Handle<Node> dialog = OpenDialog("DialogMsg/0_3_Exp")) {
            co_await UntilDestroyed(dialog);
            plane::SetControl(true);
        }
    }
    if (!battle.IsActivity(ActivityType::eBall) && !battle.IsMode(eHomelandMode)) {
        co_await Manager<BattleExperience>().DoGetExpAndLevelUpLogic();
    }
    // When an expedition's last wave is over, the plane is not told to fire again.
    if (!battle.IsExpeditionActivityWaveOver()) plane::SetFiring(true);
    UI_Manager::Refresh("UpdateBattleUI_ExpStatusChanged", "Hide");
}

Routine WaveProgress::LeadIntoWave() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    // Has to come first: the boss test, the saved sections and the creation below all refer to the
    // coming wave.
    IncreaseWaveIndex();
    if (!battle.IsActivity(ActivityType::eBall) && !battle.IsActivity(ActivityType::eTrialField) &&
        !battle.IsMode(eHomelandMode)) {
        // Each runs by itself, so that it gives back what it took even if the battle ends meanwhile.
        co_await Host().StartRoutine(Manager<WaveEvents>().DoShowAngleLogic());
        co_await RealSeconds(kBetweenEventsSeconds);
        co_await Host().StartRoutine(Manager<WaveEvents>().DoShowDevilOrTurnTableLogic());
    }
    UI_Manager::Refresh("UpdateBattleUI_Wave");
    if (battle.IsMode(eDefendMode) && battle.mPlayer_) battle.mPlayer_->DefenceInvincibleSheildExplode();

    if (IsBossStage(battle.mCurrentWave_)) {
        if (battle.IsMode(eFirstPlayMode)) co_await AnnounceTutorialBoss();
        co_await WarnOfBoss();
    }
    co_await RealSeconds(kBeforeWaveSeconds);
    plane::SetControl(true);
    // Saved with the new counter and before any enemy exists, so the archive stands at the start
    // of this wave.
    SaveSection(ArchiveSection::eBattle);
    SaveSection(ArchiveSection::eExpedition);
    co_await BeginWave();
}

Routine WaveProgress::AnnounceTutorialBoss() {
    // Other values of the variable are ignored. The callback uses this object, and is registered
    // with the host as its owner.
    const auto rampage = [this](const std::string&, int value) {
        if (value == FirstBattleEvents::kBossAngry) {
            Host().StartRoutine(Manager<FirstBattleEvents>().BossAngry(), "BossAngry");
        }
    };
    // Only once, or a second boss wave would make the rampage happen twice.
    if (mTutorialBossListener_ == ListenerId::eNone) {
        // Registered before the dialog is awaited, so that a change made while it is open is heard
        // too.
        mTutorialBossListener_ = GameVariablesManager::GetInstance()->RegisterVariableChangedCallback(
            FirstBattleEvents::kBossVariable, rampage, &Host());
    }
    co_await UntilDestroyed(OpenDialog("DialogMsg/0_7_Boss_Warning"));
}

// Secures the plane and closes the saved battle first, then shows the shop where there is one, and
// ends in the way the mode asks for.
Routine WaveProgress::FinishStage() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    UI_Manager::Refresh("HB_LevelUp");
    battle.FightStatus = PlayerFightStatus::eFightEnd;
    plane::SetInvincible(true);
    if (battle.mPlayer_) battle.mPlayer_->HidePilotSkillBtn();
    // The last wave passes through the same step as the others, so that halfway and stage progress
    // take it into account.
    IncreaseWaveIndex();
    Manager<SavedBattle>().ResetBattleData(true);
    battle.SetGameState(GameState::ePlayingNotControl);

    if (!battle.IsMode(eActivityMode) && !battle.IsMode(eFirstPlayMode) && !battle.IsScrollMapStage()) {
        co_await Host().StartRoutine(Manager<WaveEvents>().DoShowShopInGame());
    }
    // A raid ends here, without the drops, the flight and the settlement below.
    if (battle.IsMode(eHomelandMode)) co_return Manager<HomelandRaid>().DoHomelandGameOver(0.f);

    const bool expedition = battle.CurrentStageKind() == ActivityType::eExpedition;
    plane::SetInvincible(true);
    // Drops are collected before the plane flies out; an expedition allows 1.2 seconds for that.
    Running<BattleDrops>().CollectAllDropItemObject();
    if (expedition) co_await Seconds(kExpeditionPickUpSeconds);
    co_await Manager<VictoryFlight>().WaitPlayerGoOut();
    expedition ? EndExpeditionBattle(true) : OpenSettlement();
}
