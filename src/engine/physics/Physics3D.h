#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/runtime/System.h"
#include "engine/physics/Collider3D.h"
#include "engine/physics/LayerTable.h"

namespace engine {

/// Asks about the running 3D colliders. The forms with a buffer return how much of it they filled.
class Physics3D {
public:
    /// The nearest hit.
    static std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, LayerBits layers = kAllLayers);
    /// Nearest first.
    static int Raycast(const Ray& ray, float maxDistance, LayerBits layers, std::span<RayHit> hits);
    /// In the order of enabling.
    static int OverlapSphere(Vec3 center, float radius, LayerBits layers, std::span<Handle<Collider3D>> found);

private:
    friend class Collider3D;

    static inline PerRun<std::vector<Handle<Collider3D>>> sColliders_;
};

}  // namespace engine
