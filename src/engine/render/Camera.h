#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/base/Geometry.h"
#include "engine/core/scene/Node.h"
#include "engine/render/assets/Texture.h"

namespace engine {

/// A set of node layers.
struct LayerMask {
    uint32_t bits = ~0u;

    /// Layers and ranges, "0 8-13 31"; or all but those, "~5 31". Throws FormatError.
    static LayerMask Parse(std::string_view text);
    bool Has(int layer) const { return (bits >> layer & 1u) != 0; }
};

/// Looks along its node's z axis and draws what it sees to the screen or into a target.
/// Screen points are pixels and viewport points are fractions, both from the bottom left; z is the distance ahead.
class Camera final : public Component {
public:
    static constexpr std::string_view kMainTag = "MainCamera";

    /// The first running camera whose node has the tag "MainCamera".
    static Handle<Camera> Main();
    /// The running cameras, in the order of their depths.
    static std::vector<Handle<Camera>> All();

    /// The target's size, or the screen's.
    Vec2 PixelSize() const;
    float Aspect() const { return PixelSize().x / PixelSize().y; }
    Mat4 WorldToClip() const;

    Vec3 WorldToViewport(Vec3 world) const;
    Vec3 ViewportToWorld(Vec3 viewport) const;
    Vec3 WorldToScreen(Vec3 world) const { return WorldToViewport(world) * Vec3(PixelSize(), 1.f); }
    Vec3 ScreenToWorld(Vec3 screen) const { return ViewportToWorld(screen / Vec3(PixelSize(), 1.f)); }
    /// It starts on the near plane.
    Ray ViewportToRay(Vec2 viewport) const;
    Ray ScreenToRay(Vec2 screen) const { return ViewportToRay(screen / PixelSize()); }
    /// The width and height of what it sees at a distance ahead.
    Vec2 ViewSizeAt(float distance) const;

    bool orthographic = false;
    /// Half the height of an orthographic view.
    float size = 5.f;
    /// From top to bottom.
    float fieldOfView = 60.f;
    float nearPlane = 0.3f;
    float farPlane = 1000.f;
    LayerMask layers;
    /// Cameras draw in rising depth, those with a target first.
    float depth = 0.f;
    /// Without this it draws over what the cameras before it drew.
    bool clears = true;
    Color background = kBlack;
    std::shared_ptr<RenderTarget> target;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
