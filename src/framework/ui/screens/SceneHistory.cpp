/*
 * Loads scenes by name and keeps a stack of the names to return to.
 */
#include "framework/ui/screens/SceneHistory.h"

#include "engine/core/runtime/Engine.h"
#include "engine/core/scene/Scenes.h"

namespace VelkEngine::Runtime::Common {

void ScreenManager::NavigateTo(std::string screenName, bool saveToHistory) {
    // Read before the load, while it still names the scene being left.
    if (saveToHistory) _history.push_back(Current());
    Scenes::Load(std::move(screenName));
}

void ScreenManager::NavigateBack() {
    if (_history.empty()) return Engine::Current().RequestQuit();
    // The scene being left is not recorded, so going back only ever shortens the history.
    Scenes::Load(std::move(_history.back()));
    _history.pop_back();
}

std::optional<std::string> ScreenManager::Previous() const {
    return _history.empty() ? std::nullopt : std::optional(_history.back());
}

const std::string& ScreenManager::Current() const {
    return Scenes::CurrentName();
}

}  // namespace VelkEngine::Runtime::Common
