/*
 * Decides what follows when the plane is lost. ShowPlayerDeadEffect plays the explosion and starts
 * WaitForRevive, which waits a moment and then picks one way by mode: another plane, a revive
 * window or the end of the battle. Both plane-changing routines wait on ChoosePlane and treat a
 * negative selection as a loss. The checks in WaitForRevive run in order and the first that
 * applies ends the routine, so moving one changes which modes reach the later ones.
 */
#include "game/flow/ending/PlayerDeath.h"

#include "battle/objects/PooledEffect.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/skills/StageSkillType.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/ending/ExpeditionEnding.h"
#include "game/flow/modes/EndlessRun.h"
#include "game/flow/modes/HitBall.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/show/GamePause.h"
#include "game/modes/HitBallPass.h"
#include "game/modes/homeland/HomelandRaid.h"
#include "game/session/GuidePops.h"
#include "game/session/PlaneSelection.h"
#include "game/session/ServerRequests.h"
#include "game/session/SessionFlags.h"
#include "game/state/Roster.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/battle/HeldSkills.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/ServerSync.h"
#include "game/sync/Tips.h"

namespace {

constexpr int kExplosions[] = {79, 80};
constexpr float kExplosionScale = 2.f;
constexpr float kMourningSeconds = 1.f;
constexpr float kBallPauseSeconds = 0.5f;
constexpr float kBallResumeSeconds = 0.1f;
constexpr int kBonusPlaneScore = 500;

bool ChangesPlanes(const CurrentBattle& battle) {
    return battle.IsMode(GameModeType::eEndlessMode) || battle.IsMode(GameModeType::eHonorRoadMode);
}

void Explode(Vec3 position) {
    const Handle<Node> prototype = PooledEffect::Prototype(kExplosions[Random::Range(0, 100) < 50 ? 0 : 1]);
    const Handle<Node> parent = Manager<SceneRegistry>().GetRegisterGameObject("EffectNode");
    const Handle<Node> explosion = PooledEffect::Place(prototype, position, parent);
    // Without an explosion nothing is shown, but the death still takes its course.
    if (!explosion) return;
    explosion->SetName("Death_boom");
    explosion->SetLocalScale(Vec3(kExplosionScale));
}

void LoseBattle() {
    Manager<AnalyticsEvents>().doLevelSuccessDot(false);
    OpenSettlement();
}

/// The selection stays negative unless the player picks a plane.
Routine ChoosePlane(int& selection) {
    selection = -1;
    const Handle<Node> window = OpenBattleWindow("UI_Endless_SelectPlane");
    // The callback writes through a reference into the waiting caller's frame, so the selection
    // must live until the window is gone. The caller's wait on this routine sees to that.
    if (window) BattleScreen().OnPlaneChosen(*window, [&selection](int plane) { selection = plane; });
    co_await UntilDestroyed(window);
}

void ReviveInBallRun(int selection) {
    plane::ReviveAs(selection);
    // A plane on the pass's bonus list adds 500 to the score; any other adds nothing.
    const bool earnsBonus = std::ranges::count(Manager<HitBallPass>().mHB_BonusPlaneIDs_, selection) > 0;
    if (earnsBonus) Manager<HitBall>().mHB_ScorePlane_ += kBonusPlaneScore;
}

}  // namespace

void PlayerDeath::ShowPlayerDeadEffect() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    // A battle that the player has left is over: a shot that still lands while the curtain falls ends nothing, and
    // the loading that follows goes back to the menu by the battle's end.
    if (battle.GetGameState() == GameState::eEndPlay) return;
    if (const Handle<Node> node = plane::GetNode()) Explode(node->Position());
    if (ChangesPlanes(battle)) {
        // Recorded before WaitForRevive starts, so the dead plane is on the list when
        // ChangeEndlessPlane asks for the spare ones.
        Manager<EndlessRun>().mEndlessRebirthedPlaneIndexes_.push_back(
            Running<Roster>().GetPlayerPlaneData()->mDataIndex_);
    }
    // A PvP battle offers nothing here: the explosion is all that follows.
    if (battle.CurrentStageKind() != ActivityType::ePvp) Host().StartRoutine(WaitForRevive());
}

Routine PlayerDeath::WaitForRevive() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    // Takes the control away while the plane is mourned; Revived sets ePlaying again.
    battle.SetGameState(GameState::ePlayingNotControl);
    co_await Seconds(kMourningSeconds);
    // A plane shot down behind the settlement of a battle just quit mourns on under it, and the second runs out only
    // once that settlement has led away: the battle is over then, and nothing is left to offer or to end.
    const GameState now = battle.GetGameState();
    if (now != GameState::ePlaying && now != GameState::ePlayingNotControl) co_return;

    if (ChangesPlanes(battle)) co_return co_await ChangeEndlessPlane();
    if (battle.IsMode(GameModeType::eHomelandMode)) co_return Manager<HomelandRaid>().DoHomelandGameOver(0.f);
    // The lent plane's dialog takes the death over; it revives the player when it closes.
    if (Manager<GuidePops>().CheckPopTutorialPlaneDialog()) co_return;

    // A reference into the tally, so setting it below outlasts this routine: after one offer, the
    // next death that gets this far goes straight to LoseBattle.
    bool& offered = Running<BattleTally>().mRevivedTag;
    const ActivityType kind = battle.CurrentStageKind();
    if (offered || kind == ActivityType::eWorldBoss || kind == ActivityType::eBossRush) co_return LoseBattle();
    // Tested before the flag is set, so an expedition ends without using up the offer.
    if (kind == ActivityType::eExpedition) co_return EndExpeditionBattle(false);
    offered = true;
    if (kind == ActivityType::eBall) co_return co_await ChangeBallPlane();
    OpenBattleWindow("UI_Revive");
}

void PlayerDeath::Revived() {
    Manager<CurrentBattle>().SetGameState(GameState::ePlaying);
    SavedBattle& saved = Manager<SavedBattle>();
    // Raised before the save, so that the save is made with the tag up.
    saved.mInBattleTag_ = true;
    saved.SaveBattleAndDetail();
}

Routine PlayerDeath::ChangeEndlessPlane() {
    EndlessRun& run = Manager<EndlessRun>();
    int selection = -1;
    const bool hasSpare = !run.GetEndlessRebirthablePlaneDataList().empty();
    // With one change left the window opens, and a chosen plane brings the count to 0; at the next
    // death the window stays shut and the battle is lost.
    if (hasSpare && run.EndlessChangePlaneRemainingTime >= 1) co_await ChoosePlane(selection);
    if (selection < 0) co_return LoseBattle();

    Manager<PlaneSelection>().EndlessRunningPlaneIndex = selection;
    plane::ReviveAs(selection);
    --run.EndlessChangePlaneRemainingTime;
}

Routine PlayerDeath::ChangeBallPlane() {
    Manager<GamePause>().PauseGame(true, kBallPauseSeconds, Ease::eOutSine);
    // Alchemy is removed from both records before the choice, so the next plane goes on without
    // it.
    Running<HeldSkills>().RemoveGettedStageSkillByType(StageSkillType::eAlchemy);
    Running<HeldSkills>().RemoveAllGettedStageSkillTypeListByType(StageSkillType::eAlchemy);
    int selection = -1;
    co_await ChoosePlane(selection);
    if (selection < 0) co_return LoseBattle();

    Manager<GamePause>().PauseGame(false, kBallResumeSeconds);
    Manager<PlaneSelection>().mHB_CurSelectedPlaneIndex_ = selection;
    // With the server, the plane comes back only when the answer accepts it; without, the used
    // plane is noted and synced first. The callback copies the selection because this routine may
    // have ended by then.
    if (*SessionFlags::IsUseTcp) {
        co_return Server().StartHitBallGame(
            [selection](bool success, const auto& pass) {
                if (!success) return void(Running<Tips>().ShowTips(Tips::kSilentTip));
                // The pass takes in the answer first, because ReviveInBallRun reads its bonus
                // list.
                Manager<HitBallPass>().CheckHitBallData(pass.get());
                ReviveInBallRun(selection);
            },
            selection, false);
    }
    Manager<HitBallPass>().mHB_HadUsedPlaneID_.push_back(selection);
    Manager<ServerSync>().Sync();
    Manager<ServerSync>().UpLoadUserData(false);
    ReviveInBallRun(selection);
}
