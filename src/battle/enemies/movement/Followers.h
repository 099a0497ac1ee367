#pragma once

#include "framework/Prelude.h"

namespace engine {
class EdgeCollider;
class LineRenderer;
}  // namespace engine

/// Keeps the points of the edge collider on its node on a list of nodes.
class EdgeCollider2DTransformFollow final : public Component {
public:
    std::vector<Handle<Node>> mFollowTransforms_;

private:
    void OnStart() override;
    void Update() override;

    Handle<EdgeCollider> mEC2D_;
    std::vector<Vec2> mPoints;
};

/// The same for a line renderer.
class LineRendererTransformFollow final : public Component {
public:
    std::vector<Handle<Node>> mFollowTransforms_;

private:
    void OnStart() override;
    void Update() override;

    Handle<LineRenderer> mLR_;
};

/// As it starts, moves to the object that is registered under a name.
class GMR_PositionFinder final : public Component {
public:
    std::string mFindName_;
    bool mSetParent_ = true;

private:
    void OnStart() override;
};
