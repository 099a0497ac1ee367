/*
 * Brings the battle's shared state to a starting point, waits for the plane, then hands over to
 * one routine chosen by mode and stage type. A fresh start resets the counters of the stage; a
 * resume clears only what ForgetLastStage covers and keeps the wave and the timer. The state must
 * be reset before the plane is prepared, and the mode's objects are made before its routine
 * starts. The open asset bundle is a single shared container, released before another takes its
 * place.
 */
#include "game/flow/stage/BattleStart.h"

#include "battle/field/DefendObjectController.h"
#include "data/stages/StageData.h"
#include "engine/assets/Assets.h"
#include "game/flow/BattleAnalytics.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/StageAssets.h"
#include "game/flow/map/BattleMaps.h"
#include "game/flow/map/EndlessMaps.h"
#include "game/flow/map/ScrollMapMode.h"
#include "game/flow/modes/EndlessBattle.h"
#include "game/flow/modes/EndlessRun.h"
#include "game/flow/modes/HitBall.h"
#include "game/flow/score/BattleScore.h"
#include "game/flow/show/BackgroundGrading.h"
#include "game/flow/show/GameSounds.h"
#include "game/flow/stage/StageOpening.h"
#include "game/modes/homeland/HomelandRaid.h"
#include "game/session/PlaneSelection.h"
#include "game/state/battle/BattleReset.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/battle/SkillOffers.h"
#include "save/PlayerArchive.h"
#include "save/sections/battle/ExpeditionSections.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/bundles/BundleContainer.h"

using enum GameModeType;

namespace {

constexpr std::string_view kStartLogic = "DoGameFightingStartLogic";
constexpr int kPlaneChanges = 2;

// Runs on every fresh start, whatever the mode, so nothing of an earlier endless run is left over.
// The indexes go to -1, since 0 would already be a valid one. A resume does not come through here
// and keeps its run.
void ResetEndlessRun(bool honorRoad) {
    EndlessRun& run = Manager<EndlessRun>();
    Manager<EndlessMaps>().mEndlessMapRandSet_.clear();
    run.mEndlessRebirthedPlaneIndexes_.clear();
    Manager<PlaneSelection>().EndlessRunningPlaneIndex = -1;
    Manager<EndlessMaps>().mEndlessMapIndex_ = -1;
    run.EndlessChangePlaneRemainingTime = honorRoad ? 0 : kPlaneChanges;
    run.mResumeEndlessWaveIndex = -1;
    run.mEndlessRunnningWaveIndex = -1;
}

void ResetTrialPlane() {
    PlaneSelection& trial = Manager<PlaneSelection>();
    trial.mFirstReviveInFirstStage_ = false;
    trial.mTrialPlaneRevivedTag_ = false;
    trial.IsTutorialPlaneAttackUp = false;
}

// Works from mTrialPlaneRevivedTag_, which a fresh start clears in ResetTrialPlane: only a resumed
// battle whose trial plane had already been revived gets these flags back.
void ResumeTrialPlane() {
    PlaneSelection& trial = Manager<PlaneSelection>();
    if (!trial.mTrialPlaneRevivedTag_) return;
    trial.IsWillShowBuyPlane = true;
    trial.mFirstReviveInFirstStage_ = true;
    Running<BattleTally>().mRevivedTag = true;
}

}  // namespace

Routine BattleStart::DoGameFightingStartLogic() {
    const Pin manager(&Host());
    CurrentBattle& battle = Manager<CurrentBattle>();
    TrackStep(kStartLogic, 1);
    battle.FightStatus = PlayerFightStatus::eFree;
    battle.IsInFightScene = true;
    ResetStageFightingVars();
    if ((battle.IsNormalModeType() || battle.IsMode(eFirstPlayMode)) && !battle.mFirstPlayTag_) {
        battle.SetCurrentStageIndex(battle.mCurrentStageIndex_);
    }
    // Zeroed before PrepareActivity, which gives a scroll-map stage its own starting energy; the
    // other way round, that energy would be lost.
    battle.PilotSkillEnergyInWave_ = 0.f;
    Running<BattleReset>().InitWhenBattleStart();
    Running<BattleReset>().InitWhenBattleStartPartial();
    Running<SkillOffers>().ClearPullOutSkillsBox();
    if (battle.IsMode(eActivityMode)) PrepareActivity();

    TrackStep(kStartLogic, 2);
    co_await plane::Prepare();
    TrackStep(kStartLogic, 3);
    // ResetStageFightingVars left the timer at -1, where it stays while the plane is being
    // prepared. It counts from 0 only now.
    battle.mBattleTimer_ = 0.f;

    const std::shared_ptr<StageData> stage = battle.CurrentStage();
    // Endless mode is tested first and so needs no stage. In the other modes a missing stage
    // starts no routine, though step 4 is still tracked.
    if (battle.IsMode(eEndlessMode)) {
        StartEndlessRoutine();
    } else if (stage && stage->mStageType_ == StageType::eScrollMap) {
        StartScrollMapRoutine(*stage);
    } else if (stage) {
        StartWaveRoutine();
    }
    TrackStep(kStartLogic, 4);
}

Routine BattleStart::DoGameFightingResumeLogic() {
    const Pin manager(&Host());
    CurrentBattle& battle = Manager<CurrentBattle>();
    battle.IsInFightScene = true;
    // Not the whole of ResetStageFightingVars, which would put the wave, the timer and the endless
    // run back to their start.
    ForgetLastStage();
    if (!battle.IsMode(eActivityMode)) battle.SetCurrentStageIndex(battle.mCurrentStageIndex_);
    Running<BattleReset>().InitWhenBattleResume();
    ResumeTrialPlane();

    co_await plane::Prepare();
    battle.IsMode(eEndlessMode) ? StartEndlessRoutine() : StartWaveRoutine();
    battle.UpdateRunningStageProgress();
}

void BattleStart::ResetStageFightingVars() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    battle.UpdateRunningStageProgress();
    ForgetLastStage();

    // A half-way start begins at the wave HalfWayCounter gives, any other at wave 1.
    battle.mCurrentWave_ = battle.mStageHalfStartTag ? battle.HalfWayCounter() : 1;
    battle.mCurrentWaveSecondStep_ = 0;
    battle.mBattleTimer_ = -1.f;
    battle.mPlayerRemainingRebornTime_ = 0;
    battle.mKillEnemyRecoveryHpVal_ = 0;
    battle.mEnemyBulletSpeedDownFactor_ = 1.f;
    battle.mIsInMulitClipStage_ = false;
    battle.mMulitClipIndex_ = 0;
    battle.mCurrentMulitClipObject_ = nullptr;

    ResetTrialPlane();
    ResetEndlessRun(battle.IsMode(eHonorRoadMode));
    Manager<BattleScore>().ResetLevelCounters();
    Manager<HomelandRaid>().ResetHLData();
}

void BattleStart::InitGameModeObject() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    // Cleared before the mode is tested, so the controller of an earlier defend stage does not
    // linger in another mode. It also stays null when the prefab cannot be loaded.
    battle.mDefendObjectController_ = nullptr;
    if (!battle.IsMode(eDefendMode)) return;
    const bool hell = battle.IsDifficulty(StageDifficulty::eHell);
    const Handle<Node> prefab = Assets::LoadPrefab(hell ? "ScenePrefab/DefendObject_hell" : "ScenePrefab/DefendObject");
    if (prefab) battle.mDefendObjectController_ = Instantiate(*prefab)->GetComponent<DefendObjectController>();
}

void BattleStart::UpdateBundle() {
    // Released before any of the early returns, so when no bundle manager or no stage is found the
    // container is left null rather than holding the last stage's bundle.
    ReleaseBundle();
    const auto bundles = AssetBundleManager::GetInstance();
    if (!bundles) return;
    const CurrentBattle& battle = Manager<CurrentBattle>();
    // These three modes have one container each and are settled before the stage is looked up, so
    // they work without one.
    if (battle.IsMode(eHomelandMode)) {
        bundleContainer = bundles->GetHomelandAssetContainer("homeland");
        return;
    }
    if (battle.IsMode(eHonorRoadMode)) {
        bundleContainer = bundles->GetHonorRoadContainer(0);
        return;
    }
    if (battle.IsMode(eEndlessMode)) {
        bundleContainer = bundles->GetEndlessStageContainer(0);
        return;
    }

    const std::shared_ptr<StageData> stage = battle.CurrentStage();
    if (!stage) return;
    // An ordinary stage has a container of its own, found by its index; activity stages share one
    // per kind of activity.
    if (stage->mGameModeType_ != eActivityMode) {
        bundleContainer = bundles->GetStageContainer(stage->mIndex_);
        return;
    }
    switch (stage->mActivityType_) {
        case ActivityType::eExpedition:
            bundleContainer = bundles->GetExpeditionStageContainer(0);
            break;
        case ActivityType::eBossRush:
            bundleContainer = bundles->GetBossRushStageContainer(0);
            break;
        default:
            bundleContainer = bundles->GetActivityContainer(battle.GetCurrentActivityModeType());
            break;
    }
}

void BattleStart::ReleaseBundle() {
    // The member is emptied before UnInit runs, so a second call finds null and does nothing, and
    // nobody can pick up the container while it is being closed.
    if (const auto open = std::exchange(bundleContainer, nullptr)) open->UnInit();
}

void BattleStart::ForgetLastStage() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    battle.SetGameState(GameState::ePlaying);
    // The level counts as lost from the outset, until something sets the flag otherwise.
    battle.IsLevelDefeat = true;
    battle.mPlayerDmgStatisMap_.clear();
    Manager<BackgroundGrading>().mSceneBackgroundUseMaterialSaver_.clear();
}

void BattleStart::PrepareActivity() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    if (battle.IsActivity(ActivityType::eExpedition)) ExpeditionSections::LoadBattleExpeditionData(CurrentArchive());
    // Overrides the zero set just before in DoGameFightingStartLogic.
    if (battle.IsScrollMapStage()) battle.PilotSkillEnergyInWave_ = battle.CurrentStage()->mSkillEnergyPer_;
    if (battle.IsActivity(ActivityType::eBall)) Manager<HitBall>().InitBallActivity();
}

void BattleStart::StartEndlessRoutine() {
    Manager<GameSounds>().LoadEndlessMusicPaths();
    InitGameModeObject();
    Host().StartRoutine(Manager<EndlessBattle>().StartEndlessGame(), BattleRoutine::kStartEndlessGame);
}

// Opens no bundle here, since StageOpening::StartGame calls UpdateBundle itself at its first step.
void BattleStart::StartWaveRoutine() {
    InitGameModeObject();
    Host().StartRoutine(Manager<StageOpening>().StartGame(), BattleRoutine::kStartGame);
}

void BattleStart::StartScrollMapRoutine(const StageData& stage) {
    CurrentBattle& battle = Manager<CurrentBattle>();
    Manager<BattleMaps>().HideLoopMapSystem();
    InitGameModeObject();
    battle.mIsInMulitClipStage_ = stage.mIsMulitClipStage_;
    // The bundle is switched before the stage piece is loaded, so the container of an earlier
    // stage is no longer open when CreateStagePiece runs.
    UpdateBundle();
    if (stage.mIsMulitClipStage_) {
        // ResetStageFightingVars has set the index to 0, so a fresh start takes the first
        // template. The array must not be empty, as `at` throws when the index is out of range.
        const std::string& path = stage.mMulitClipTemplatePathArray_.at(battle.mMulitClipIndex_);
        // Only a piece of a multi-clip stage is remembered in the battle; the single piece of
        // other stages is made and its handle dropped.
        battle.mCurrentMulitClipObject_ = CreateStagePiece(path, true);
    } else {
        CreateStagePiece(stage.mStageRunningTemplatePath_, false);
    }
    Host().StartRoutine(Manager<ScrollMapMode>().StartScrollMapGame(), ScrollMapMode::kStartScrollMapGame);
}

// Gives an empty handle when the path is empty or the prefab cannot be loaded, and otherwise an
// unrotated instance at the origin. The trace is written for multi-clip stages only, and its last
// number shows how far the load came: 1 the path was given, 2 a bundle is open, 3 the load
// returned, 4 it found a prefab. A log that goes from 1 to 3 means that no bundle was open.
Handle<Node> BattleStart::CreateStagePiece(const std::string& path, bool multiClip) const {
    if (path.empty()) return {};
    const auto trace = [&](std::string_view step) {
        if (multiClip) Log::Quietly(LogLevel::eWarning, Format("zqf---load activity obj {0}", step));
    };
    trace("1, objAssetPath = " + path);
    if (bundleContainer) trace("2");
    const Handle<Node> prefab = StageAssets::LoadActivityObject(path);
    trace("3");
    if (!prefab) return {};
    trace("4");
    return Instantiate(*prefab, Vec3(0.f), kNoRotation);
}
