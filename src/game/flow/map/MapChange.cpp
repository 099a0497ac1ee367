/*
 * Moves a running battle to new scenery in two routines that meet through a timeline. The first
 * parks the plane, starts the timeline and waits for it to end; while it plays, the timeline calls
 * ShowNextMap, which starts the second routine to do the swap. Nothing is passed between them
 * directly: the swap reads the mode, stage and clip index from CurrentBattle, so those must be
 * right before the timeline asks.
 */
#include "game/flow/map/MapChange.h"

#include "engine/animation/timeline/TimelineDirector.h"
#include "engine/animation/tween/Tween.h"
#include "engine/assets/Assets.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/map/BattleMaps.h"
#include "game/flow/map/EndlessMaps.h"
#include "game/flow/map/ScrollMapMode.h"
#include "game/flow/score/BattleScore.h"
#include "game/flow/show/GameSounds.h"
#include "game/state/battle/BattleDrops.h"

namespace {

constexpr std::string_view kReloadTimeline = "Timelines/ScrollMap_Reload_Timeline";
constexpr float kLineUpSeconds = 2.f;

void LevelPlane() {
    if (const Handle<Node> node = plane::GetNode()) node->SetRotation(kNoRotation);
}

void LineUpPlane() {
    if (const Handle<Node> node = plane::GetNode())
        Tween(node).Move(node, plane::kHome, kLineUpSeconds).OnComplete(LevelPlane);
    // The destination is moved along with the node, so both name the same place when control comes
    // back.
    plane::SetDestination(plane::kHome);
    plane::SetControl(false);
    Manager<CurrentBattle>().SetGameState(GameState::ePlayingNotControl);
}

void ReleasePlane() {
    LevelPlane();
    plane::SetFiring(true);
    plane::SetControl(true);
    CurrentBattle& battle = Manager<CurrentBattle>();
    // The battle may have ended meanwhile.
    if (battle.GetGameState() == GameState::ePlayingNotControl) battle.SetGameState(GameState::ePlaying);
}

void StartLinkedStageAfresh() {
    Manager<CurrentBattle>().mMulitClipIndex_ = 0;
    Manager<BattleScore>().SetLevelCombo(0);
    UI_Manager::Refresh("RefreshScore");
}

}  // namespace

void MapChange::NextEndlessMap(float delay) {
    Host().StartRoutine(ChangeMap(MapChangeKind::eEndlessMap, delay));
}

void MapChange::LinkToNextScrollMap(float delayTime) {
    Host().StartRoutine(ChangeMap(MapChangeKind::eScrollMapLink, delayTime));
}

Routine MapChange::ChangeMap(MapChangeKind kind, float delay) {
    const Pin manager(&Host());
    // Only a link between scroll maps hides the boss score and resets the combo and clip index; an
    // endless change keeps them.
    const bool isLink = kind == MapChangeKind::eScrollMapLink;
    // This runs on the manager, so it must notice by itself that the player has left the battle's scene.
    const auto map = Manager<BattleMaps>().LoopMap().Id();
    // A battle that had no loop map at the start gives an empty id, and then this never reports
    // that the player has left.
    const auto hasLeft = [map] { return map != ObjectId{} && !map.IsAlive(); };

    co_await Seconds(delay);
    if (hasLeft()) co_return;
    if (isLink) UI_Manager::Refresh("HideBossScore");
    plane::SetFiring(false);
    co_await NextFrame();
    LineUpPlane();
    // The same constant times the tween, so the timeline starts once the flight home is over.
    co_await Seconds(kLineUpSeconds);
    if (hasLeft()) co_return;

    const Handle<Node> show = Instantiate(*Assets::LoadPrefab(kReloadTimeline));
    // Done before the wait below, because PlaceLinkedScrollMap picks its piece by this clip index.
    if (isLink) StartLinkedStageAfresh();
    const auto director = show->GetComponentInChildren<TimelineDirector>();
    co_await While([director] { return director && director->IsPlaying(); });
    // The test is on the timeline object and not on hasLeft, since by now the swap may itself have
    // destroyed the map whose id was kept.
    if (!show) co_return;
    show->Destroy();
    ReleasePlane();
}

void MapChange::ShowNextMap() {
    Host().StartRoutine(LoadNextMap());
}

Routine MapChange::LoadNextMap() {
    Running<BattleDrops>().ResetDropInfo(false);
    co_await PoolManager::GetInstance()->ClearUnused(false);
    Manager<GameSounds>().PlayBGMInBattleScene(false);
    // The battle's mode decides here, since the timeline hands over no MapChangeKind.
    if (Manager<CurrentBattle>().IsMode(GameModeType::eEndlessMode)) {
        Manager<BattleMaps>().RefreshLoopMapSystem(Manager<EndlessMaps>().GetRandEndlessMapPath());
    } else {
        Manager<ScrollMapMode>().PlaceLinkedScrollMap();
    }
    // The old map is destroyed at the end of this frame.
    co_await NextFrame();
    // The frame's wait comes first because the old map still exists until then; unused assets are
    // released last, when it no longer holds any.
    Manager<BattleMaps>().ReleaseReplacedMap();
    Assets::ReleaseUnused();
}
