#pragma once

#include "framework/Prelude.h"

namespace engine {
class EdgeCollider;
class LineRenderer;
}  // namespace engine

/// A laser fence between two ends, which hurts like an enemy bullet.
class EnemyLinkLaser final : public Component {
public:
    /// Moves the ends apart, or together, along the local x axis.
    void SetLaserLength(float length, float moveTime);

    Handle<Node> mLink1Trans_;
    Handle<Node> mLink2Trans_;
    Handle<LineRenderer> mLinkRendererCom_;

private:
    void OnStart() override;
    void Update() override;

    Handle<EdgeCollider> mEdgeCollider2DCom_;
    bool mInit_ = false;
    bool mNeedUpdate_ = false;
};
