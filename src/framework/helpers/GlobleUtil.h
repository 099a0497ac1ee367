#pragma once

#include <span>
#include <string>
#include <vector>

#include "framework/Prelude.h"

namespace engine {
class Collider2D;
class Collider3D;
struct RayHit;
struct RayHit2D;
}  // namespace engine

/// The shared result buffers of physics queries, so that the battle can ask every frame without allocating; the
/// text of a file's size; and the names of the engine's layers, for authoring tools.
class GlobleUtil {
public:
    /// Each buffer is valid until the next request for its kind. It is the current one if that is long enough, or if
    /// the size is below 1; otherwise, or with `forceNew`, a new one of exactly that size.
    static std::span<RayHit> GetGlobleRaycastHitArray(int size, bool forceNew = false);
    static std::span<RayHit2D> GetGlobleRaycastHit2DArray(int size, bool forceNew = false);
    static std::span<Handle<Collider3D>> GetGlobleColliderArray(int size, bool forceNew = false);
    static std::span<Handle<Collider2D>> GetGlobleCollider2DArray(int size, bool forceNew = false);

    /// In whole units, such as "1023B" or "2K".
    static std::string FormatFileSize(double bytes);

    /// For authoring tools: reads the names of the engine's layers from the layer table. The running game never does.
    static void RefreshLayerNamesData_UE();
    /// By layer number, with an empty text for a layer without a name; null until refreshed.
    static const std::vector<std::string>* GetLayerNames_UE();
};
