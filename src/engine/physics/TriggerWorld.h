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
    /// Takes the new bounds of a listed collider, which has just been placed.
    void Moved(const Collider2D& collider) {
        mLayers_[collider.mListedLayer_].bounds[collider.mSlot_] = collider.mBounds_;
    }

    /// In the order in which they joined the layer, with nulls for some of those that have left.
    const std::vector<Collider2D*>& OnLayer(int layer) const { return mLayers_[layer].colliders; }

    void Step() override;

private:
    struct Layer {
        std::vector<Collider2D*> colliders;
        /// Theirs, side by side, written as each collider moves, so that a step reads no collider that it finds no
        /// contact for. Where one has left, a box that overlaps nothing.
        std::vector<Bounds2D> bounds;
        size_t gaps = 0;
    };

    void List(Collider2D& collider);
    void Unlist(Collider2D& collider);
    static void CloseGaps(Layer& layer);
    void FindContacts(const Layer& few, const Layer& many);

    std::array<Layer, Node::kLayerCount> mLayers_;
    ContactList mContacts_;
    uint64_t mLastSerial_ = 0;
};

}  // namespace engine
