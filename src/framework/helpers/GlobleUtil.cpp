/*
 * Keeps one reusable buffer for each kind of physics result and hands it out as a span; Provide
 * decides for all four whether to reuse or replace it. File sizes are scaled by repeated division,
 * and layer names stay unset until a refresh fills them.
 */
#include "framework/helpers/GlobleUtil.h"

#include <optional>

#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics3D.h"

namespace {

constexpr std::string_view _units = "BKMGTP";
constexpr double kUnitStep = 1024;

PerRun<std::vector<RayHit>> sGlobleRaycastHitArray;
PerRun<std::vector<RayHit2D>> sGlobleRaycastHit2DArray;
PerRun<std::vector<Handle<Collider3D>>> sGlobleColliderArray;
PerRun<std::vector<Handle<Collider2D>>> sGlobleCollider2DArray;
PerRun<std::optional<std::vector<std::string>>> sLayerNames;

template <class T>
std::span<T> Provide(std::vector<T>& buffer, int size, bool forceNew) {
    // The whole buffer is returned, so the span can be longer than asked: after a request for 16,
    // one for 8 still gives 16 elements.
    if (size < 1 || (!forceNew && std::ssize(buffer) >= size)) return buffer;
    if (buffer.capacity() < static_cast<size_t>(size)) {
        // A caller further up the stack may still be walking the old buffer, so its memory must stay.
        static PerRun<std::vector<std::vector<T>>> outgrown;
        // Moving a vector keeps its elements where they are, so older spans still point at them,
        // and the emptied buffer must allocate anew.
        outgrown->push_back(std::exchange(buffer, {}));
    }
    buffer.assign(size, T{});
    return buffer;
}

}  // namespace

std::span<RayHit> GlobleUtil::GetGlobleRaycastHitArray(int size, bool forceNew) {
    return Provide(*sGlobleRaycastHitArray, size, forceNew);
}

std::span<RayHit2D> GlobleUtil::GetGlobleRaycastHit2DArray(int size, bool forceNew) {
    return Provide(*sGlobleRaycastHit2DArray, size, forceNew);
}

std::span<Handle<Collider3D>> GlobleUtil::GetGlobleColliderArray(int size, bool forceNew) {
    return Provide(*sGlobleColliderArray, size, forceNew);
}

std::span<Handle<Collider2D>> GlobleUtil::GetGlobleCollider2DArray(int size, bool forceNew) {
    return Provide(*sGlobleCollider2DArray, size, forceNew);
}

std::string GlobleUtil::FormatFileSize(double bytes) {
    size_t unit = 0;
    // The bound on the unit stops at the last letter, however large the size. Rounding comes after
    // the unit is chosen: 1536 becomes 1.5 and prints as "2K", while 1023.7 prints as "1024B".
    for (; bytes >= kUnitStep && unit + 1 < _units.size(); ++unit) bytes /= kUnitStep;
    return fmt::format("{:.0f}{}", RoundHalfEven(bytes), _units[unit]);
}

void GlobleUtil::RefreshLayerNamesData_UE() {
    std::vector<std::string> names(Node::kLayerCount);
    for (const LayerTable::Layer& layer : LayerTable::Current().layers) {
        if (layer.number >= 0 && layer.number < Node::kLayerCount) names[layer.number] = layer.name;
    }
    *sLayerNames = std::move(names);
}

const std::vector<std::string>* GlobleUtil::GetLayerNames_UE() {
    const std::optional<std::vector<std::string>>& names = sLayerNames;
    return names ? &*names : nullptr;
}
