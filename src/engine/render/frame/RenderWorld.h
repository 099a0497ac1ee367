#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/runtime/System.h"
#include "engine/core/scene/Object.h"

namespace engine {

class Camera;
class Node;
class Renderer;
class SortingGroup;

/// The running cameras, renderers and sorting groups. Each frame it tells watched renderers of their visibility.
class RenderWorld final : public System {
public:
    RenderWorld() : System(Phase::eLayout) {}

    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(SortingGroup& group);
    void Remove(SortingGroup& group);
    void Watch(Renderer& renderer);

    /// Both are in the order of enabling. Among the renderers are empty handles.
    const std::vector<Handle<Camera>>& Cameras() const { return mCameras_; }
    const std::vector<Handle<Renderer>>& Renderers() const { return mRenderers_; }
    /// The nearest group on the node or above it.
    const SortingGroup* GroupAround(const Node* node) const;

    void Step() override;

private:
    void CloseGaps();

    std::vector<Handle<Camera>> mCameras_;
    std::vector<Handle<Renderer>> mRenderers_;
    size_t mGaps_ = 0;
    std::unordered_map<const Node*, Handle<SortingGroup>> mGroups_;
    std::vector<Handle<Renderer>> mWatched_;
};

}  // namespace engine
