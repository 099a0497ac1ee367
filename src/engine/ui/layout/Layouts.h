#pragma once

#include "engine/ui/layout/LayoutElement.h"

namespace engine {

/// Runs layout groups and fitters. What is marked dirty is laid out once, after the late updates.
class Layouts {
public:
    static void MarkDirty(Node& node);
    /// The same from the hook of something on the node that is switched off. Nothing when the node goes off with its
    /// parent and the parent has a rectangle: that one's hook, which runs in the same change, marks the same layout.
    /// A window that closes is thus not looked up through its layout groups once for each of its rectangles.
    static void MarkDirtyOnDisable(Node& node);
    /// Lays out the node, the groups that it is in and all that is active below it, at once.
    static void RebuildNow(Node& node);
    /// Does at once all that is waiting for the end of the frame: canvases, layouts and meshes.
    static void Flush();

    /// What the node's elements ask for together; no number of it is negative.
    static SizeWish Measure(const Node& node, UiAxis axis);
};

}  // namespace engine
