#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/singletons/Service.h"

namespace VelkEngine::Runtime::Common {

/// Changes scenes and remembers the way back. Reach it through Service; it outlives scene changes.
class ScreenManager final : public SceneComponentService<ScreenManager> {
public:
    void NavigateTo(std::string screenName, bool saveToHistory = false);
    /// Quits when there is nothing to go back to.
    void NavigateBack();
    void ClearHistory() { _history.clear(); }

    std::optional<std::string> Previous() const;
    const std::string& Current() const;

private:
    void OnCreateService() override { GetNode().KeepAcrossScenes(); }

    std::vector<std::string> _history;
};

}  // namespace VelkEngine::Runtime::Common
