#pragma once

#include <array>
#include <vector>

#include "engine/core/runtime/System.h"
#include "engine/physics/ContactList.h"
#include "engine/physics/LayerTable.h"

namespace engine {

/// Keeps the running 2D colliders by layer, and finds their contacts once a frame while game time passes. Only
/// layers that touch are set against each other, so thousands of bullets cost nothing among themselves.
class TriggerWorld final : public System {
public:
    TriggerWorld() : System(Phase::eTriggers) {}

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void ChangeLayer(Collider2D& collider);

    /// In the order in which they joined the layer, with nulls for those that left since the last step.
    const std::vector<Collider2D*>& OnLayer(int layer) const { return mLayers_[layer].colliders; }

    void Step() override;

private:
    struct Layer {
        std::vector<Collider2D*> colliders;
        /// Their nodes, so that the gathering can ask ahead for a node without first reading its collider.
        std::vector<const Node*> nodes;
        /// Those of the colliders, side by side; filled in each step.
        std::vector<Bounds2D> bounds;
    };

    void List(Collider2D& collider);
    void Unlist(Collider2D& collider);
    static void Gather(Layer& layer);
    void FindContacts(const Layer& few, const Layer& many);

    std::array<Layer, Node::kLayerCount> mLayers_;
    ContactList mContacts_;
    uint64_t mLastSerial_ = 0;
};

}  // namespace engine
