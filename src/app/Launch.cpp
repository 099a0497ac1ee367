#include "app/Launch.h"

#include "app/LocalServer.h"

#include "battle/player/Player.h"
#include "data/loading/TableLoading.h"
#include "engine/core/base/Files.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/scene/Scenes.h"
#include "game/GameManager.h"
#include "game/state/GameStartSetup.h"
#include "net/NetSettings.h"
#include "save/UuidArchiveData.h"

namespace {

constexpr const char* kFirstScene = "Scene_Loading";
constexpr int kAuthoredStages = 3;
constexpr float kDefeatSeconds = 3.f;
constexpr float kVictorySeconds = 6.f;

void ChooseServers(const LaunchOptions& options) {
    if (!options.serverSettings.empty()) {
        const std::optional<std::string> json = ReadFile(options.serverSettings);
        if (!json) throw std::runtime_error("cannot read " + options.serverSettings);
        NetSettings::Current() = NetSettings::Parse(*json);
    }
    if (!options.server.empty()) NetSettings::Current().SetServer(options.server);
}

/// With no server named, the game plays on its own.
void StartLocalServerUnlessNamed(const LaunchOptions& options) {
    if (options.serverSettings.empty() && options.server.empty()) LocalServer::Start();
}

void LoadArchive() {
    PlayerArchive& archive = Manager<PlayerArchive>();
    const std::string& lastPlayer = archive.mUuidData_->LoginUUID();
    archive.LoadOrCreateArchieve(lastPlayer.empty() ? PlayerArchive::kArchiveBeforeLogin : lastPlayer);
}

void EnterBattle() {
    Manager<CurrentBattle>().SetGameState(GameState::eReadyPlay);
    Manager<SceneTransitions>().DoReadyPlayLogic();
}

bool IsBattleDecided() {
    const Handle<Player> plane = Player::Current();
    return plane && (plane->GetHp() <= 0 || !Manager<CurrentBattle>().IsLevelDefeat);
}

/// There is no settlement window or menu to go back to yet, so a victory leads to the next stage and a defeat to
/// another try.
Routine FlyCampaign() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    for (int stage = 0;; stage = (stage + !battle.IsLevelDefeat) % kAuthoredStages) {
        battle.SetCurrentStageIndex(stage);
        Manager<SavedBattle>().ResetBattleData(false);
        EnterBattle();
        co_await Until([&] { return static_cast<bool>(battle.mCurrentWaveController_); });
        co_await Until(IsBattleDecided);
        co_await RealSeconds(battle.IsLevelDefeat ? kDefeatSeconds : kVictorySeconds);

        battle.SetGameState(GameState::eEndPlay);
        Time::SetScale(1.f);
        Scenes::Load(kFirstScene);
        co_await NextFrame();
    }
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

    if (!chooseBattle) co_return co_await FlyCampaign();
    chooseBattle();
    EnterBattle();
}

}  // namespace

void Launch(Engine& engine, const LaunchOptions& options) {
    ChooseServers(options);
    engine.Start(options.firstScene.empty() ? kFirstScene : options.firstScene);
    if (Scenes::CurrentName().empty()) throw std::runtime_error("the game's content is missing or damaged");
    if (options.firstScene.empty()) StartLocalServerUnlessNamed(options);
    if (options.firstScene.empty()) GameManager::GetInstance()->StartRoutine(FlyFirstBattle(options.chooseBattle));
}
