#pragma once

#include <memory>
#include <string>

#include "engine/core/runtime/System.h"
#include "engine/core/scene/Scenes.h"

namespace engine {

/// Carries out the scene changes that Scenes asks for. Internal to the core.
class SceneChanger final : public System {
public:
    std::shared_ptr<SceneLoad> Request(std::string name, float progress);
    /// Moves a requested change on by one frame; true when the scene has changed.
    bool Advance();
    bool ChangeNow(const std::string& name);

    std::string currentName;
    Event<const std::string&, const std::string&> onChanged;

private:
    std::shared_ptr<SceneLoad> mPending_;
};

}  // namespace engine
