#pragma once

#include <vector>

#include "engine/core/runtime/System.h"
#include "engine/core/scene/Node.h"

namespace engine {

/// The layouts that are waiting to be done. Each is known by its root: the outermost of an unbroken chain of layout
/// groups, or a node with a fitter that is in no group.
class LayoutQueue final : public System {
public:
    void Add(Node& root);
    /// Lays out the node and the chain of groups below it.
    void Rebuild(Node& node);
    /// Outer ones first; only those below a node if one is given.
    void RebuildDirty(const Node* within = nullptr);

private:
    std::vector<Handle<Node>> mDirty_;
    /// The sizes that a layout itself sets must not ask for it again.
    Handle<Node> mRebuilding_;
};

}  // namespace engine
