/*
 * Changes the scrolling scenery on a timeline's call: one method empties the loop map, one
 * destroys a node found by its registered name, and one asks MapChange for the next map. The first
 * two do nothing if their target is not there.
 */
#include "battle/timeline/TimelineCallbacks.h"

#include "battle/map/loop/LoopMapSystem.h"
#include "engine/core/data/Register.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/map/BattleMaps.h"
#include "game/flow/map/MapChange.h"
#include "game/flow/registries/SceneRegistry.h"

void TimelineCallbacks::ClearLoopMapSystem() {
    const Handle<LoopMapSystem> map = Manager<BattleMaps>().LoopMap();
    if (!map) return;
    map->AllClear();
    // The emptied map's node stays active in endless mode only.
    if (!Manager<CurrentBattle>().IsMode(GameModeType::eEndlessMode)) map->GetNode().SetActive(false);
}

void TimelineCallbacks::DestoryLastScrollMapObject(const std::string& name) {
    if (const Handle<Node> node = Manager<SceneRegistry>().GetRegisterGameObject(name)) node->Destroy();
}

void TimelineCallbacks::InitAndShowNextScrollMap() {
    Manager<MapChange>().ShowNextMap();
}

REGISTER_CLASS(TimelineCallbacks, Component);
REGISTER_METHODS(TimelineCallbacks, ClearLoopMapSystem, DestoryLastScrollMapObject, InitAndShowNextScrollMap);
REGISTER_CLASS(TimelineChangeResolution, Component);
REGISTER_METHODS(TimelineChangeResolution, ChangeResolution);
