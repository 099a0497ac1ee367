/*
 * Runs the download prompt for an activity stage against a local server that hands out the built
 * bundles, whole or with the map cut short. The rig starts a battle, points the bundle manager at
 * the server and opens the prompt, whose callback sets `continued`. One test follows the bar to
 * the end of both downloads; the other breaks the second and goes through the error window back to
 * the prompt.
 */
#include <doctest/doctest.h>

#include "engine/core/base/Files.h"
#include "engine/platform/Folders.h"
#include "engine/ui/controls/Slider.h"
#include "framework/windows/UI_Manager.h"
#include "services/bundles/AssetBundleManager.h"
#include "support/TestHttpServer.h"
#include "support/player/Journey.h"
#include "ui/tips/UI_Tips_StartGame_Download.h"

namespace {

/// The bundles as the build published them; with `cut`, the map's transfer breaks off after a first piece.
struct PromptRig {
    explicit PromptRig(bool cut) {
        server.Get(R"(/assets/([^/]+))", [cut](const httplib::Request& request, httplib::Response& answer) {
            const std::string name = request.matches[1];
            const auto bytes = ReadFile(InstallFolder() / "downloads" / name);
            if (!bytes) {
                answer.status = 404;
                return;
            }
            // Only a GET of the map is cut; a request with another method, such as HEAD, is still
            // answered in full.
            if (!(cut && name.starts_with("map_orbit") && request.method == "GET")) {
                return answer.set_content(*bytes, "application/octet-stream");
            }
            // The provider announces the full size but writes only a third of it. When it is
            // called again, with an offset above 0, it returns false and the connection ends short
            // of the announced length. The bytes are copied into the lambda because it runs after
            // the handler has returned.
            answer.set_content_provider(bytes->size(), "application/octet-stream",
                                        [body = *bytes](size_t offset, size_t, httplib::DataSink& sink) {
                                            if (offset > 0) return false;
                                            sink.write(body.data(), body.size() / 3);
                                            return true;
                                        });
        });
        server.Start();
        AssetBundleManager::GetInstance()->UrlPrex(server.Url("/assets/"));
        // The bar is watched as it fills.
        game.WatchTransfers();
    }

    /// Opens the prompt for the gold raid, whose own bundle and map bundle are both missing.
    void Ask() {
        const auto missing = AssetBundleManager::GetInstance()->BundleOfActivityStage(0);
        // The tests rely on exactly these two bundles, in this order: the bar's halves and the
        // name left after a cut both follow from it.
        REQUIRE(missing == std::vector<std::string>{"activity_0", "map_orbit"});
        UI_Tips_StartGame_Download::Open(missing, UI_Tips_StartGame_Download::kActivityStage,
                                         [this](bool ok) { continued = ok; });
        game.WaitFor("UI_Tips_StartGame_Download");
        game.RunSeconds(0.2);
    }

    // Gives -1 when the window or its slider is gone, so that a closed prompt can't be mistaken
    // for a bar at 0.
    float Bar() const {
        const auto window = UI_Manager::GetInstance()->GetWindow(UI_Tips_StartGame_Download::NAME);
        const auto bars = window ? window->GetComponentsInChildren<Slider>() : std::vector<Handle<Slider>>();
        return bars.empty() ? -1.f : bars.front()->Value();
    }

    Journey game = Journey::InBattle(Journey::Stage{1});
    TestHttpServer server;
    bool continued = false;
};

}  // namespace

TEST_CASE("the prompt downloads a stage's two bundles with one bar, and then the battle may start") {
    PromptRig rig(false);
    rig.Ask();
    CHECK(rig.game.Read("UI_Tips_StartGame_Download/Text_Download").find("2\u00A0MB") != std::string::npos);
    rig.game.Tap("UI_Tips_StartGame_Download/Btn_Confirm");
    std::vector<std::pair<size_t, float>> samples;
    // The condition doubles as the sampler: each time it is evaluated it notes how many bundles
    // are left beside the bar's value, until the callback reports success.
    REQUIRE(rig.game.RunUntil(
        [&] {
            if (const float bar = rig.Bar(); bar >= 0)
                samples.emplace_back(UI_Tips_StartGame_Download::bundleNames.size(), bar);
            return rig.continued;
        },
        60));
    CHECK_FALSE(rig.game.IsOpen("UI_Tips_StartGame_Download"));
    CHECK(UI_Tips_StartGame_Download::bundleNames.empty());
    const auto& manifest = *AssetBundleManager::GetInstance()->bundleData;
    for (const char* name : {"activity_0", "map_orbit"}) {
        CHECK(std::filesystem::exists(manifest.GetDeFilePath(name, manifest.GetBundleVersion(name))));
    }
    // The first bundle fills the first half; the second the rest.
    REQUIRE_FALSE(samples.empty());
    float last = 0;
    bool secondHalf = false;
    // Samples such as (2, 0.3), (1, 0.5), (1, 0.8) pass; a fall from 0.8 to 0.7 fails, as does (2,
    // 0.6). At least one sample must show the second bundle past the middle, or the bar could have
    // stopped at half unnoticed.
    for (const auto& [left, bar] : samples) {
        CHECK(bar >= last);
        if (left == 2) CHECK(bar <= 0.5f);
        if (left == 1 && bar > 0.5f) secondHalf = true;
        last = bar;
    }
    CHECK(secondHalf);
    // The bar never falls, so the last sample is the highest and this one check bounds them all.
    CHECK(last <= 1.f);
    CHECK(AssetBundleManager::GetInstance()->BundleOfActivityStage(0).empty());
}

TEST_CASE("a cut transfer opens the error window, whose confirm offers the missing bundle again") {
    PromptRig rig(true);
    rig.Ask();
    rig.game.Tap("UI_Tips_StartGame_Download/Btn_Confirm");
    rig.game.WaitFor("UI_Tips_Download_Error", 60);
    CHECK_FALSE(rig.game.IsOpen("UI_Tips_StartGame_Download"));
    // The first bundle arrived whole and has left the list, so only the cut one is offered again.
    CHECK(UI_Tips_StartGame_Download::bundleNames == std::vector<std::string>{"map_orbit"});
    rig.game.Tap("UI_Tips_Download_Error/Btn_Confirm");
    rig.game.WaitFor("UI_Tips_StartGame_Download");
    rig.game.RunSeconds(0.2);
    CHECK_FALSE(rig.game.IsOpen("UI_Tips_Download_Error"));
    CHECK(rig.game.Read("UI_Tips_StartGame_Download/Text_Download").find("2\u00A0MB") != std::string::npos);
    CHECK_FALSE(rig.continued);
}
