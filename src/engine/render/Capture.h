#pragma once

#include "engine/render/assets/Bitmap.h"

namespace engine {

/// Draws the scene as it stands into a 720 x 1280 picture, as a run with no window shows it. It needs no display, and
/// changes nothing in the game, nor in what a window draws. Throws std::runtime_error when the machine has no OpenGL ES
/// driver at all.
Bitmap CaptureScreen();

}  // namespace engine
