/*
 * Serves a changed game-data bundle from a local back end and runs the splash's loading steps
 * against it. The rig packs the bundle, writes a manifest and body into a temporary folder, starts
 * the server on that folder and spawns the splash. The tests then run the steps to the end and
 * look at the file on disk and at one table cell. Both cases share the setup and differ only in
 * whether the body matches the MD5 it is listed under.
 */
#include <doctest/doctest.h>

#include "app/LocalServer.h"
#include "backend/ServerRig.h"
#include "data/table/GameDataBuffer.h"
#include "engine/assets/Bundle.h"
#include "engine/core/base/Files.h"
#include "game/session/SplashGameData.h"
#include "game/session/TableLoading.h"
#include "net/wire/Md5.h"
#include "services/bundles/AssetBundleManager.h"
#include "support/TempFolder.h"
#include "support/game/RecordingHost.h"
#include "support/game/TestGame.h"
#include "tables/Stage.h"

namespace {

constexpr int kRow = 1;
constexpr int kNewPrice = 777;

// The cast to unsigned char matters because toupper is undefined for a negative char. The result
// goes into the manifest and into the file names, so all of them carry the same spelling.
std::string UpperMd5(std::string_view bytes) {
    std::string hex = wire::ToHex(wire::Md5(bytes));
    for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return hex;
}

/// The main data set as a "gamedata" bundle, with the gem price of one stage changed.
std::string ChangedGameData() {
    // This is a reference into the stored table, not a copy, so the new price is in the live set
    // only while the buffer is filled. Without putting the old text back, the game would already
    // read 777 before any download, and neither case would prove anything.
    std::string& cell = TestGame::StoredCell(tables::Stage::GemPrice, kRow);
    const std::string before = std::exchange(cell, std::to_string(kNewPrice));
    GameDataBuffer buffer;
    buffer.FromGameDataContainer(*Tables().mEditorDataTamri);
    cell = before;
    return engine::Bundle::Pack({{std::string(GameDataBuffer::TamriDataPath), buffer.protoMemoryArray}});
}

/// The splash's first steps against the local back end, which serves a manifest of version 2 that lists "gamedata",
/// with the changed set or with a corrupt body.
struct GameDataRig {
    explicit GameDataRig(bool corrupt) {
        const std::string bundle = ChangedGameData();
        const std::string md5 = UpperMd5(bundle);
        downloads.Write("Dependence.json", R"({"assetVersion":"2","abVersions":{"gamedata":")" + md5 +
                                               R"("},"abSizes":{"gamedata":"100"},"StageDependence":{}})");
        // The corrupt body is stored under the good bundle's MD5, so the name and manifest agree
        // and only the content is wrong.
        downloads.Write("gamedata_" + md5 + ".abc", corrupt ? "corrupt" : bundle);
        file = game->DataFolder() / "DownloadData" / ("gamedata_" + md5 + ".ab");
        server = LocalServer::Start(ServerRig::Keys(), downloads.Path());
        splash = game.Spawn(R"(
            <Node name="UI_Splash"><SplashGameData/>
              <Node name="PB_Preload"><Slider/></Node>
              <Node name="Text_Download" active="false"><Text/></Node>
              <Node name="Text_Downloaded" active="false"><Text/></Node>
            </Node>)")
                     ->GetComponent<SplashGameData>();
    }

    void RunSplashSteps() {
        // The steps run one after another in a single routine, because each builds on the one
        // before: version, list, download, then the loading of the new and the full data.
        const RoutineHandle steps = splash->StartRoutine([this]() -> Routine {
            co_await splash->CheckGameDataVersion();
            co_await splash->QueryGameData();
            co_await splash->DoUpdateGameData();
            co_await Manager<TableLoading>().LoadNewVersionEditorData();
            co_await Manager<TableLoading>().LoadEditorData();
        });
        REQUIRE(game.RunUntil([&] { return !steps.IsRunning(); }, 60));
    }

    // Members are built in this order and destroyed in reverse, so the game exists before the
    // constructor body asks for its data folder and outlives the handles below it.
    TestGame game;
    RecordingHost& host = RecordingHost::Installed();
    TempFolder downloads;
    Handle<LocalServer> server;
    Handle<SplashGameData> splash;
    std::filesystem::path file;
};

}  // namespace

TEST_CASE("a newer game-data bundle is downloaded under its MD5 and read, and a corrupt one is deleted") {
    SUBCASE("the new cell is read") {
        GameDataRig rig(false);
        rig.RunSplashSteps();
        CHECK(rig.splash->waveDataVersion == 2);
        CHECK(AssetBundleManager::GetInstance()->GetJsonVersion() == 2);
        CHECK(*rig.splash->gameDataList == std::vector<std::string>{"gamedata"});
        CHECK(std::filesystem::exists(rig.file));
        CHECK(Cell(tables::Stage::GemPrice, kRow) == kNewPrice);
    }
    SUBCASE("a corrupt body leaves the built-in data") {
        GameDataRig rig(true);
        const int builtIn = Cell(tables::Stage::GemPrice, kRow);
        // Had the built-in price been 777 already, the last check could not tell the old data from
        // the new.
        REQUIRE(builtIn != kNewPrice);
        rig.RunSplashSteps();
        CHECK_FALSE(std::filesystem::exists(rig.file));
        CHECK(Cell(tables::Stage::GemPrice, kRow) == builtIn);
    }
}
