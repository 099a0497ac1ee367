#include "app/Launch.h"

#include "data/loading/TableLoading.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/scene/Scenes.h"
#include "game/GameManager.h"
#include "game/state/GameStartSetup.h"
#include "save/UuidArchiveData.h"

namespace {

constexpr const char* kFirstScene = "Scene_Loading";

void LoadArchive() {
    PlayerArchive& archive = Manager<PlayerArchive>();
    const std::string& lastPlayer = archive.mUuidData_->LoginUUID();
    archive.LoadOrCreateArchieve(lastPlayer.empty() ? PlayerArchive::kArchiveBeforeLogin : lastPlayer);
}

Routine FlyFirstBattle(std::function<void()> chooseBattle) {
    co_await Manager<TableLoading>().LoadNewVersionEditorData();
    co_await Manager<TableLoading>().LoadEditorData();
    co_await Manager<TableLoading>().BeforeStartGame_LoadProtoTypeObject();
    Running<GameStartSetup>().InitWhenGameStart();
    Running<GameStartSetup>().InitWhenGameStartPartial();

    LoadArchive();
    // Nothing offers to resume a battle yet, so one that was saved is given up.
    Manager<SavedBattle>().ResetBattleData(false);

    CurrentBattle& battle = Manager<CurrentBattle>();
    chooseBattle ? chooseBattle() : battle.SetCurrentStageIndex(0);
    battle.SetGameState(GameState::eReadyPlay);
    Manager<SceneTransitions>().DoReadyPlayLogic();
}

}  // namespace

void Launch(Engine& engine, const LaunchOptions& options) {
    engine.Start(options.firstScene.empty() ? kFirstScene : options.firstScene);
    if (Scenes::CurrentName().empty()) throw std::runtime_error("the game's content is missing or damaged");
    if (options.firstScene.empty()) GameManager::GetInstance()->StartRoutine(FlyFirstBattle(options.chooseBattle));
}
