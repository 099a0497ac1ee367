/*
 * Builds the manager, sets it up once, and passes the engine's callbacks on to the facets that it
 * inherits. The calls without a qualifier here are methods of those facets. OnCreate does the
 * setup in a fixed order, starting with the account's archive; after that Update drives the
 * facets' work frame by frame, and the focus, pause and quit callbacks are handed on as they come.
 */
#include "game/GameManager.h"

#include "engine/core/data/Register.h"
#include "engine/platform/LowMemory.h"
#include "game/GameRunningData.h"
#include "game/flow/BattleHandOver.h"

// Base classes are built before members, so the model does not exist yet while the facets'
// constructors run; they must not reach for it.
GameManager::GameManager() : mRunningData_(std::make_unique<GameRunningData>()) {}

// Defined here because destroying the unique_ptr needs the whole GameRunningData, which the header
// only declares. The model goes before the bases do, so a facet's destructor must not use it.
GameManager::~GameManager() = default;

void GameManager::OnCreate() {
    LoadAccountArchive();
    CreateDynamicAttacker(GetNode());
    SendUpgradesWhenQuitAsked();
    battle_hand_over::HoldMenuPopUps();
    // Once, also for a manager made again; the listener ends with the manager.
    engine::LowMemory::Warnings().RemoveOwner(this);
    // The lambda holds a bare pointer to the manager. The first argument is the owner that
    // RemoveOwner goes by, so both calls must pass the same one.
    engine::LowMemory::Warnings().Add(this, [this] { OnLowMemory(); });
}

// The calls run one after another in this order, and there is no check here for a battle or a
// pause; a step that needs one has to make it itself. An exception from one step skips those after
// it for that frame.
void GameManager::Update() {
    UpdateAppFrame();
    UpdateBattleTimer();
    DoClearSceenBulletsInWaveLogic();
    UpdateBallLogic();
    DoRegisterCountDownEventUpdate();
}

// Focus, pause and quit are only handed on, so what they do is to be changed in the facets.
void GameManager::OnFocus(bool focused) {
    OnApplicationFocus(focused);
}

void GameManager::OnPause(bool paused) {
    OnApplicationPause(paused);
}

void GameManager::OnQuit() {
    OnApplicationQuit();
}

// Unlike the registration assets, the manager lists no fields here.
REGISTER_CLASS(GameManager, Component);
