#include "app/Launch.h"

#include "engine/core/base/Files.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/scene/Scenes.h"
#include "net/NetSettings.h"

namespace {

constexpr const char* kFirstScene = "Scene_Title";

void ChooseServers(const LaunchOptions& options) {
    if (!options.serverSettings.empty()) {
        const std::optional<std::string> json = engine::ReadFile(options.serverSettings);
        if (!json) throw std::runtime_error("cannot read " + options.serverSettings);
        NetSettings::Current() = NetSettings::Parse(*json);
    }
    if (!options.server.empty()) NetSettings::Current().SetServer(options.server);
}

}  // namespace

void Launch(engine::Engine& engine, const LaunchOptions& options) {
    ChooseServers(options);
    engine.Start(options.firstScene.empty() ? kFirstScene : options.firstScene);
    if (engine::Scenes::CurrentName().empty()) throw std::runtime_error("the game's content is missing or damaged");
}
