/*
 * Hands its clip and slide settings to the scene's loop map once, on start; without a loop map
 * nothing happens.
 */
#include "battle/map/loop/LoopMapController.h"

#include "battle/map/loop/LoopMapSystem.h"
#include "engine/core/data/Register.h"
#include "game/flow/map/BattleMaps.h"

void LoopMapController::OnStart() {
    if (const auto map = Manager<BattleMaps>().LoopMap()) map->InsertMapClip(mClip_, mMovePos_, mMoveTime_, mEaseType_);
}

REGISTER_CLASS(LoopMapController, Component, mClip_, mMovePos_, mMoveTime_, mEaseType_);
