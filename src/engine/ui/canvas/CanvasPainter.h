#pragma once

namespace engine {

class Canvas;
class DrawList;
class Node;

/// Adds the graphics that are sorted with the canvas, in the order of the tree.
void PaintCanvas(const Canvas& canvas, DrawList& list);

/// Whether a node that a walk of some canvas has come down to belongs to it: it is active, and has no canvas that is
/// switched off or sorts by itself.
bool IsSortedWithParent(const Node& child);

}  // namespace engine
