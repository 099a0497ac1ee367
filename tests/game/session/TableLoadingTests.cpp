/*
 * Checks where the two game data sets come from at start-up and what happens when one cannot be
 * loaded. Bundles are first placed in the data folder, then both load steps run as one routine
 * until it finishes or stops. The last case follows the facets of the game manager through its
 * destruction and replacement.
 */
#include <doctest/doctest.h>

#include <stdexcept>

#include "data/items/ItemData.h"
#include "data/table/GameDataBuffer.h"
#include "data/table/GameDataContainer.h"
#include "data/table/ListContainer.h"
#include "engine/assets/Bundle.h"
#include "engine/core/base/Files.h"
#include "engine/platform/Folders.h"
#include "game/GameManager.h"
#include "game/GameRunningData.h"
#include "game/session/TableLoading.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"

namespace {

/// Puts the published bundle where a download would, with other bytes if some are given.
void Download(TestEngine& game, const std::string& bundle, std::optional<std::string> bytes = {}) {
    for (const auto& entry : std::filesystem::directory_iterator(InstallFolder() / "downloads")) {
        auto name = entry.path().filename();
        // The underscore ends the bundle's name: without it "gamedata" would also match the files
        // of "gamedataorvel".
        if (!name.string().starts_with(bundle + "_")) continue;
        const std::optional<std::string> written = bytes ? bytes : ReadFile(entry.path());
        // An unreadable source ends the test here, so it cannot pass for one of the broken bundles
        // that the cases write on purpose.
        if (!written) throw std::runtime_error(entry.path().string() + " cannot be read");
        WriteFileAtomically(game->DataFolder() / "DownloadData" / name.replace_extension(".ab"), *written);
    }
}

/// False if start-up stopped.
bool LoadAtStartUp(TestEngine& game) {
    bool finished = false;
    const RoutineHandle loading = GameManager::GetInstance()->StartRoutine([&]() -> Routine {
        co_await Manager<TableLoading>().LoadNewVersionEditorData();
        co_await Manager<TableLoading>().LoadEditorData();
        // Reached after both loads have returned. If either stops the routine, the flag stays
        // false although the routine no longer runs.
        finished = true;
    });
    REQUIRE(game.RunUntil([&] { return !loading.IsRunning(); }));
    return finished;
}

}  // namespace

TEST_CASE("a downloaded data set wins, and the built-in one stands in for a missing or broken bundle") {
    TestEngine game;
    // This bundle is good in every subcase; what varies is the one for the second data set.
    // doctest runs the case again from the top for each subcase, so each starts with a new engine.
    Download(game, "gamedata");
    SUBCASE("missing") {}
    SUBCASE("no bundle") {
        Download(game, "gamedataorvel", "garbage");
    }
    SUBCASE("no buffer") {
        // A well-formed bundle, but without the entry that holds the data set.
        Download(game, "gamedataorvel", Bundle::Pack({{"other", ""}}));
    }
    SUBCASE("no data set") {
        // Here the entry is found under its proper path, and only its content fails to load.
        Download(game, "gamedataorvel", Bundle::Pack({{std::string(GameDataBuffer::OrvelDataPath), "\xFF\xFF"}}));
    }
    REQUIRE(LoadAtStartUp(game));

    const TableLoading& tables = Manager<TableLoading>();
    CHECK(tables.mEditorDataTamri->useProtoData);
    CHECK(tables.mEditorDataTamri->dataListTypes->GetListIndex("Unlock") >= 0);
    CHECK_FALSE(tables.mEditorDataOrvel->useProtoData);
    CHECK(tables.mEditorDataOrvel->bOrvelGameData);
    CHECK(ItemData::CreateGoldItem(1)->mIconSpritePath_ == "Icons/Items[gold]");

    // A second start-up must keep the object already loaded, so the pointers are compared and not
    // the contents.
    const auto first = tables.mEditorDataTamri;
    REQUIRE(LoadAtStartUp(game));
    CHECK(tables.mEditorDataTamri == first);
}

TEST_CASE("a data set that cannot be loaded stops start-up with an error that names it") {
    TestEngine game;
    game.AddFile("GameDataOrvel.dataset", "\xFF\xFF");
    const ExpectedError unreadable("no data set");
    const ExpectedError stopped("the data set \"GameDataOrvel\" is missing");
    CHECK_FALSE(LoadAtStartUp(game));
}

TEST_CASE("facets are those of the living manager") {
    TestEngine game;
    Running<Wallet>().mGold = 5;
    CHECK(GameManager::GetInstance()->mRunningData_->mGold == 5);

    GameManager::GetInstance()->GetNode().DestroyNow();
    CHECK_FALSE(HasManager());
    CHECK_THROWS_AS(Running<Wallet>(), DeadHandleError);

    const Handle<GameManager> next = GameManager::LoadNewInstance();
    // The 5 set above went with the old manager: the new one begins at the starting amount.
    CHECK(Running<Wallet>().mGold == Wallet::kStartingGold);
    // The pointers can be compared because the manager derives from TableLoading: this facet is
    // the manager itself, seen as its base.
    CHECK(&Manager<TableLoading>() == next.Get());
}
