#pragma once

#include "framework/Prelude.h"

/// The canvas on which a battle shows its floating texts and flying icons. It has a camera of its own, so a place on
/// it and a place on the field meet only on the screen.
namespace show_canvas {

Handle<Node> Get();
/// The HUD's gold counter.
Handle<Node> CoinCounter();

/// Where a node of the field or of a window is seen, in the canvas's own space. There must be a canvas.
Vec3 PointOf(const Node& node);
/// The point of the field that a node of a window covers. For any other node, its own position.
Vec3 FieldPointBehind(const Node& node);

/// A pooled copy on the canvas, over that node and at scale 1. Empty without the canvas or the prototype.
Handle<Node> Take(Handle<Node> prototype, const Node& over);

}  // namespace show_canvas
