/*
 * Serves the game an unusable manifest first and a usable one on the next request, and checks that
 * the bad one changes nothing. The error window stands between the two requests, so the state
 * after the refusal can be examined before the retry.
 */
#include <doctest/doctest.h>

#include <atomic>

#include "engine/core/base/Files.h"
#include "services/bundles/AssetBundleManager.h"
#include "support/TestHttpServer.h"
#include "support/player/Journey.h"

TEST_CASE("a remote manifest that cannot be used is neither adopted nor swept by, and the error window asks again") {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"garbage", "not json"},
        {"no bundle", R"({"assetVersion":"5","abVersions":{}})"},
        {"a number for a text", R"({"assetVersion":5,"abVersions":{"activity_0":"A"}})"},
        {"a name that leaves the folder", R"({"assetVersion":"5","abVersions":{"../activity_0":"A"}})"},
        {"an MD5 with a separator", R"({"assetVersion":"5","abVersions":{"activity_0":"A/B"}})"},
    };
    for (const auto& [label, bad] : cases) {
        CAPTURE(label);
        Journey game = Journey::InBattle(Journey::Stage{1});
        const auto manager = AssetBundleManager::GetInstance();
        const std::string md5 = manager->GetBundleVersion("activity_0");
        const std::string good = R"({"assetVersion":"5","abVersions":{"activity_0":")" + md5 + R"("}})";
        // Counted atomically, because the server may answer on a thread of its own.
        std::atomic<int> asked = 0;
        TestHttpServer server;
        server.Get("/Dependence.json", [&](auto&, httplib::Response& answer) {
            // The count is read before it is raised: request 0 gets the bad text, and later ones
            // the good.
            answer.set_content(asked++ == 0 ? bad : good, "application/json");
        });
        server.Start();
        // A bundle that a manifest listing nothing would sweep away.
        const auto kept = manager->bundleData->GetDeFilePath("activity_0", md5);
        // The file lies under the MD5 that the good manifest also lists, so it must outlast both
        // the refusal and the adoption.
        WriteFileAtomically(kept, "bytes");

        bool done = false;
        manager->StartRoutine(manager->RequestedGameData(
            server.Url("/Dependence.json"), 5, [&](std::vector<std::string>, bool, std::string) { done = true; }));
        game.WaitFor("UI_Tips_Download_Error");
        CHECK_FALSE(manager->CurrentBundleData);
        CHECK(std::filesystem::exists(kept));
        CHECK(asked == 1);

        // This button leads to the second request, after which the callback sets done.
        game.Tap("UI_Tips_Download_Error/Btn_Cancel");
        REQUIRE(game.RunUntil([&] { return done; }));
        CHECK(manager->CurrentBundleData == manager->bundleData);
        CHECK(manager->GetAssetVersion() == 5);
        CHECK(manager->GetJsonVersion() == 5);
        CHECK(std::filesystem::exists(kept));
    }
}
