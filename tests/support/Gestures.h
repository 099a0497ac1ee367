#pragma once

#include "engine/core/base/Math.h"
#include "support/TestEngine.h"

/// A mouse press and release at a screen point, with the two frames that they take.
void TapAt(TestEngine& engine, engine::Vec2 point);
/// Presses, and moves evenly over some frames. The button stays down until Release.
void DragBetween(TestEngine& engine, engine::Vec2 from, engine::Vec2 to, int frames = 10);
void Release(TestEngine& engine);
