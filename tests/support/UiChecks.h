#pragma once

#include <doctest/doctest.h>
#include <fmt/format.h>

#include "engine/ui/canvas/UiRect.h"

/// The component on the node of that name below the root, or the node itself.
template <class T = engine::Node>
T& Named(const engine::Handle<engine::Node>& root, std::string_view name) {
    const engine::Handle<engine::Node> node = root->FindDescendant(name);
    if constexpr (std::is_same_v<T, engine::Node>) {
        return *node;
    } else {
        return *node->GetComponent<T>();
    }
}

/// "x y width height" in whole screen pixels, which reads well in a failed check.
inline std::string OnScreen(const engine::Handle<engine::Node>& root, std::string_view name) {
    using engine::RoundToInt;
    const engine::Rect rect = Named<engine::UiRect>(root, name).ScreenRect();
    return fmt::format("{} {} {} {}", RoundToInt(rect.x), RoundToInt(rect.y), RoundToInt(rect.width),
                       RoundToInt(rect.height));
}
