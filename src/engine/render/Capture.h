#pragma once

#include "engine/render/assets/Bitmap.h"

namespace engine {

/// Draws the scene as it stands into a 720 x 1280 picture, for a run that has no window. It needs no display, and
/// changes nothing in the game. Throws std::runtime_error when the machine has no OpenGL ES driver at all.
Bitmap CaptureScreen();

}  // namespace engine
