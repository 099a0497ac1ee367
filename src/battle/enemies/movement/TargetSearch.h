#pragma once

#include <optional>

#include "engine/physics/LayerTable.h"
#include "framework/Prelude.h"

/// How an enemy picks one of the targets in its reach.
struct TargetSearch {
    /// The first three all take the first that is found.
    enum class SerchType { eDefault, eRandom, eQuick, eNearest, eFarthest };
    static constexpr std::array<std::string_view, 5> SerchTypeNames{"默认", "随机", "最快", "最近", "最远"};

    /// The target's position. Squared distances are held as whole numbers, so close calls go by the order of finding.
    static std::optional<Vec3> Find(Vec3 from, float radius, LayerBits layers, SerchType type, int capacity);
};
