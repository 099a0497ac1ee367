#include "app/Launch.h"

#include "app/LocalServer.h"

#include "data/Edition.h"
#include "engine/core/base/Files.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/scene/Scenes.h"
#include "game/GameManager.h"
#include "game/session/TableLoading.h"
#include "game/state/GameStartSetup.h"
#include "net/NetSettings.h"
#include "net/backend/BackEndRequests.h"
#include "save/files/UuidArchiveData.h"
#include "services/sdk/KeloSdk.h"
#include "services/sdk/desktop/StoreSales.h"

namespace {

/// The game proper starts here, and goes through the splash to the menu or the first battle.
constexpr const char* kBootScene = "Scene_Boot";
/// The edition with the sign-in screen boots in a scene of its own.
constexpr const char* kBootSceneCN = "Scene_Boot_CN";
/// Battles that a caller chooses are flown from the menu's scene, as a player would.
constexpr const char* kMenuScene = "Scene_MainMenu";

void ChooseServers(const LaunchOptions& options) {
    if (!options.serverSettings.empty()) {
        const std::optional<std::string> json = ReadFile(options.serverSettings);
        if (!json) throw std::runtime_error("cannot read " + options.serverSettings);
        NetSettings::Current() = NetSettings::Parse(*json);
    }
    if (!options.server.empty()) NetSettings::Current().SetServer(options.server);
}

/// With no server named, the game plays on its own. A server elsewhere keeps the pretend store's receipts at its
/// HTTP desk, which the store asks as the signed-in player.
void StartLocalServerUnlessNamed(const LaunchOptions& options) {
    if (options.serverSettings.empty() && options.server.empty()) {
        LocalServer::Start({}, {}, options.judge);
        return;
    }
    store_sales::SetReceiptDesk([](const store_sales::Sale& sale, store_sales::DeskAnswer answer) {
        BackEndRequests::SellInStore(sale.billingId, sale.payload, sale.key, sale.openedAtMillis, std::move(answer));
    });
}

void LoadArchive() {
    PlayerArchive& archive = Manager<PlayerArchive>();
    const std::string& lastPlayer = archive.mUuidData_->LoginUUID();
    archive.LoadOrCreateArchieve(lastPlayer.empty() ? PlayerArchive::kArchiveBeforeLogin : lastPlayer);
}

/// A battle chosen by the caller: the tables and the player as the splash would leave them, and then through the
/// loading scene into the battle.
Routine FlyChosenBattle(std::function<void()> chooseBattle) {
    // The platform as the splash starts it: the installed app's version, its country and its remote values.
    KeloSdk::Instance().Init();
    co_await Manager<TableLoading>().LoadNewVersionEditorData();
    co_await Manager<TableLoading>().LoadEditorData();
    co_await Manager<TableLoading>().BeforeStartGame_LoadProtoTypeObject();
    Running<GameStartSetup>().InitWhenGameStart();
    Running<GameStartSetup>().InitWhenGameStartPartial();

    LoadArchive();
    // The chosen battle takes the place of one that was saved, which the menu would offer to resume.
    Manager<SavedBattle>().ResetBattleData(false);
    chooseBattle();
    Manager<CurrentBattle>().SetGameState(GameState::eReadyPlay);
    Scenes::Load(SceneTransitions::kLoadingScene);
}

}  // namespace

void Launch(Engine& engine, const LaunchOptions& options) {
    ChooseServers(options);
    const bool flyChosen = options.firstScene.empty() && options.chooseBattle;
    const std::string firstScene = !options.firstScene.empty() ? options.firstScene
                                   : flyChosen                 ? kMenuScene
                                   : Edition::GAME_CN == 1     ? kBootSceneCN
                                                               : kBootScene;
    engine.Start(firstScene);
    if (Scenes::CurrentName().empty()) throw std::runtime_error("the game's content is missing or damaged");
    if (!options.firstScene.empty()) return;
    StartLocalServerUnlessNamed(options);
    if (flyChosen) GameManager::GetInstance()->StartRoutine(FlyChosenBattle(options.chooseBattle));
}
