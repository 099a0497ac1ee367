#pragma once

#include <array>

#include "battle/bullets/BattleLayer.h"

namespace engine {
class Camera;
class PolygonCollider;
}  // namespace engine

/// Measures what the battle's camera sees of the play plane, publishes it as the battle's screen bounds, and fences it
/// with triggers: a band along each edge, a second one further out, and a strip at the top that wakes enemies.
class GenerateReboundPhysicObject final : public Component {
public:
    enum Corner { eTopLeft, eTopRight, eBottomLeft, eBottomRight };
    using Corners = std::array<Vec3, 4>;

    void GeneratePhysic();
    /// Those of the view, at that distance in front of the camera.
    Corners GetCorners(float distance) const;

    int mLayerMaskL_ = BattleLayer::eScreenColliderL;
    int mLayerMaskR_ = BattleLayer::eScreenColliderR;
    int mLayerMaskT_ = BattleLayer::eScreenColliderT;
    int mLayerMaskB_ = BattleLayer::eScreenColliderB;
    int mLayerOutScreen_ = BattleLayer::eOutScreen;
    /// The thickness of each band.
    float mGenerateZoneThreshold_ = 3.f;
    int mLayerEnemyActiveMask_ = 21;
    /// The strip's height, where its lower edge lies from the top of the screen, and how far it juts out on each side.
    float mActiveZoneThreshold_ = 3.f;
    float mActiveZoneOffsetY_ = -1.5f;
    float mActiveZoneWidthChange_ = 0.f;

    Handle<Camera> mMainCamera;
    Handle<Node> mCameraTrans;
    Corners mScreenCorners{};
    /// Left, right, top and bottom, then the outer ones in the same order.
    std::array<Handle<PolygonCollider>, 8> mScreenBoundColliders;
    Handle<PolygonCollider> mEnemyActiveCollider;

private:
    void OnStart() override;

    void DestroyColliders();
    void ProjectCorners();
    void PublishBounds() const;
    void BuildColliders();
    Handle<PolygonCollider> AddTrigger(std::string name, int layer, const std::array<Vec2, 4>& points);
};
