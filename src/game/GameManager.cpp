#include "game/GameManager.h"

#include "engine/core/data/Register.h"
#include "game/GameRunningData.h"

GameManager::GameManager() : mRunningData_(std::make_unique<GameRunningData>()) {}

GameManager::~GameManager() = default;

void GameManager::OnCreate() {
    LoadAccountArchive();
    CreateDynamicAttacker(GetNode());
    SendUpgradesWhenQuitAsked();
}

void GameManager::Update() {
    UpdateAppFrame();
    UpdateBattleTimer();
    DoClearSceenBulletsInWaveLogic();
    UpdateBallLogic();
    DoRegisterCountDownEventUpdate();
}

void GameManager::OnFocus(bool focused) {
    OnApplicationFocus(focused);
}

void GameManager::OnPause(bool paused) {
    OnApplicationPause(paused);
}

void GameManager::OnQuit() {
    OnApplicationQuit();
}

REGISTER_CLASS(GameManager, Component);
