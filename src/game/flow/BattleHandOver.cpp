#include "game/flow/BattleHandOver.h"

#include "engine/core/scene/Scenes.h"
#include "framework/events/PopUpHold.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/SceneTransitions.h"

namespace battle_hand_over {

namespace {

PerRun<int> sWaiting;

}  // namespace

bool UnderWay() {
    if (!HasManager() || Scenes::CurrentName() != SceneTransitions::kMenuScene) return false;
    // Every start says so with its curtain; those that wait before it, while they wait.
    return *sWaiting > 0 || Manager<CurrentBattle>().GetGameState() == GameState::eReadyPlay;
}

Waiting::Waiting() {
    ++*sWaiting;
}

Waiting::~Waiting() {
    --*sWaiting;
}

void HoldMenuPopUps() {
    HoldPopUpsWhile(&UnderWay);
}

}  // namespace battle_hand_over
