#include "app/Launch.h"

#include "engine/core/runtime/Engine.h"
#include "engine/core/scene/Scenes.h"

namespace {

constexpr const char* kFirstScene = "Scene_Title";

}  // namespace

void Launch(engine::Engine& engine, const LaunchOptions& options) {
    engine.Start(options.firstScene.empty() ? kFirstScene : options.firstScene);
    if (engine::Scenes::CurrentName().empty()) throw std::runtime_error("the game's content is missing or damaged");
}
