/*
 * Stops a save of the download record partway, restarts the game from the files as they stood at
 * that moment and checks that the old version is read back.
 */
#include <doctest/doctest.h>

#include "engine/core/base/Files.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/scene/Scenes.h"
#include "faults/MidWrite.h"
#include "services/bundles/AssetBundleData.h"
#include "services/bundles/AssetBundleManager.h"
#include "support/player/Journey.h"

TEST_CASE(
    "a kill in the middle of writing the record of the downloads leaves the last whole one, which the next "
    "start reads") {
    Journey game;
    game.Begin();
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 60));
    AssetBundleData& record = *AssetBundleManager::GetInstance()->bundleData;
    const std::filesystem::path file = record.GetConfigPath();
    const std::optional<std::string> before = engine::ReadFile(file);
    REQUIRE(before);

    // A stage's bundle has come down, and its version is being written.
    const std::string version = record.GetBundleVersion("stage_05");
    record.ModifyBundleVersion("stage_05", "0123456789ABCDEF0123456789ABCDEF");
    const std::filesystem::path data = Engine::Current().DataFolder();
    // Armed just before the save and taken right after it, so that the instant caught belongs to
    // this write.
    mid_write::Arm(data, 0, 5);
    record.DataSaver(&record);
    const std::optional<mid_write::Instant> instant = mid_write::Take();
    REQUIRE(instant);
    CHECK(instant->files.at(file) == *before);

    // The files left by the first run are replaced by those of the caught instant, so the next
    // start finds what a kill in mid-write would leave.
    game.RelaunchAfterKill([&](mid_write::Files& left) { mid_write::LeaveInstead(*instant, data, left); });
    REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_Game"; }, 60));
    // Fetched again, as record belongs to the run that was killed.
    CHECK(AssetBundleManager::GetInstance()->bundleData->GetBundleVersion("stage_05") == version);
}
