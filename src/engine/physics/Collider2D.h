#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/base/SmallList.h"
#include "engine/core/data/TypeInfo.h"
#include "engine/core/scene/Node.h"
#include "engine/physics/Convex.h"

namespace engine {

class Collider2D;

/// A component that also derives from this hears, enabled or not, of the contacts of the colliders on its own node.
/// Any of these may disable, pool, reuse or destroy anything. docs/physics.md has the order.
class TriggerListener {
public:
    virtual void OnTriggerEnter(Collider2D& other) {}
    /// In each later step of the contact.
    virtual void OnTriggerStay(Collider2D& other) {}
    /// Also comes, at once, when either collider is disabled or destroyed.
    virtual void OnTriggerExit(Collider2D& other) {}
    /// True for a listener that overrides OnTriggerEnter alone. A contact whose two sides hear nothing after the enter
    /// is then left alone until it ends, and its steps cost nothing: most of a bullet's steps are spent inside a
    /// target.
    virtual bool HearsOnlyEnters() const { return false; }

protected:
    ~TriggerListener() = default;
};

/// A shape in the x-y plane that follows its node, reports contacts and is found by queries. It pushes nothing.
class Collider2D : public Component {
public:
    Vec2 Offset() const { return mOffset_; }
    void SetOffset(Vec2 offset);

    /// In the world, where the node is now.
    const Bounds2D& Bounds() {
        FollowNode();
        return mBounds_;
    }
    bool Overlaps(Collider2D& other);
    bool Overlaps(const Convex& shape);
    /// The point itself if it lies inside.
    Vec2 ClosestPoint(Vec2 point);
    std::optional<Touch2D> SweepAgainst(Vec2 origin, float radius, Vec2 direction, float maxDistance);

protected:
    /// For setters that change the shape.
    void Reshape() { mReshaped_ = true; }
    /// Adds the offset, and drops the depth.
    Vec2 ToWorld(const Mat4& toWorld, Vec2 point) const {
        point += mOffset_;
        return Vec2(toWorld[0]) * point.x + Vec2(toWorld[1]) * point.y + Vec2(toWorld[3]);
    }

private:
    friend Reflect<Collider2D>;
    friend class ContactList;
    friend class TriggerWorld;

    static constexpr int32_t kNone = -1;

    /// Works out the pieces in the world.
    virtual Bounds2D Place(const Mat4& toWorld) = 0;
    /// As Overlaps, for two whose nodes have not moved since they were last placed.
    bool PlacedOverlaps(const Collider2D& other) const;
    virtual int PieceCount() const { return 1; }
    virtual Convex Piece(int index) const = 0;

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;
    void OnLayerChanged() final;

    struct Listener {
        Component* component;
        TriggerListener* listener;
    };
    /// A bullet has one, and most others have none or two: kept inside the collider, as every contact reads them.
    using ListenerList = SmallList<Listener, 2>;
    /// The trigger listeners beside it. A contact of a bullet comes with every step, and the bullets' components
    /// lie scattered: searching them each time would read far more memory than the contact itself.
    const ListenerList& Listeners();
    /// Whether every listener beside it hears only enters, as of the last call of Listeners.
    bool HearsOnlyEnters() const { return mHearsOnlyEnters_; }

    void FollowNode() {
        const Node& node = GetNode();
        const uint32_t version = node.TransformVersion();
        if (version == mPlacedVersion_ && !mReshaped_) return;
        mPlacedVersion_ = version;
        mReshaped_ = false;
        mBounds_ = Place(node.LocalToWorld());
    }

    // What each step reads, on one cache line after the component's own fields.
    Vec2 mOffset_{0.f};
    Bounds2D mBounds_;
    uint32_t mPlacedVersion_ = 0;
    bool mReshaped_ = true;
    bool mHearsOnlyEnters_ = true;
    int8_t mListedLayer_ = 0;
    int32_t mSlot_ = kNone;
    int32_t mFirstContact_ = kNone;
    /// New with each enabling, so that a pooled object comes back as a stranger.
    uint64_t mSerial_ = 0;
    // What only a contact's calls read.
    ListenerList mListeners_;
    /// The node's components version that they were found at.
    uint32_t mListenersVersion_ = UINT32_MAX;
};

}  // namespace engine
