#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene/Event.h"
#include "engine/core/scene/Node.h"

namespace engine {

/// A scene change under way.
struct SceneLoad {
    /// Where the progress waits while the change is not allowed.
    static constexpr float kReady = 0.9f;

    std::string name;
    float progress = 0.f;
    bool allowChange = true;
    /// Also set when the scene could not be loaded, which is logged, or when a later request took its place.
    bool done = false;
};

/// The one current scene, and the nodes that outlive it. A scene is the prefab "Scenes/<name>", whose children
/// become the scene's top nodes.
class Scenes {
public:
    /// At the end of the frame: destroys the old scene, creates the new one, then fires OnChanged.
    static void Load(std::string name);
    /// The same over a few frames, with progress.
    static std::shared_ptr<SceneLoad> LoadAsync(std::string name);
    /// Empty before the first scene.
    static const std::string& CurrentName();
    /// The old name and the new one.
    static Event<const std::string&, const std::string&>& OnChanged();

    /// The top nodes: those of the scene, then those kept across scenes.
    static std::vector<Handle<Node>> Tops();
    /// The first active node of that name; further names after a "/" are followed from it.
    static Handle<Node> Find(std::string_view path);
    static std::vector<Handle<Node>> FindAllWithTag(std::string_view tag);

    template <class T>
    static std::vector<Handle<T>> FindAll(Search search = Search::eActiveOnly) {
        std::vector<Handle<T>> found;
        for (const Handle<Node>& top : Tops()) {
            if (search == Search::eActiveOnly && !top->IsActive()) continue;
            const auto below = top->GetComponentsInChildren<T>(search);
            found.insert(found.end(), below.begin(), below.end());
        }
        return found;
    }
};

}  // namespace engine
