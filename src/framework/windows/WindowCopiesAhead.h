#pragma once

#include <functional>
#include <string_view>

#include "framework/Prelude.h"

/// Copies of a window made ahead, switched off, so that the openings after it do not copy its prefab. Each is laid
/// out and has its meshes built while nothing of it can start, see or touch it. Each opening by name takes one of its
/// own, so nothing of one opening carries over to the next; once they are used up, an opening copies the prefab
/// again, as it always did. They go with the scene.
class WindowCopiesAhead {
public:
    /// Tops the window's copies up to `count`, with `prepare` run on each new one.
    static void Keep(std::string_view name, int count, const std::function<void(Node& copy)>& prepare = {});
    static int CountOf(std::string_view name);
    /// A copy made from that prefab, taken out of the store, or null. It is still switched off, under no layer.
    static Handle<Node> Take(std::string_view name, const Handle<Node>& source);
};
