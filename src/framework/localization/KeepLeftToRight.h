#pragma once

#include "framework/Prelude.h"

/// Below its node, the mirror of a window for a language that reads from the right changes nothing: for a picture with
/// its badges, such as an item cell, which reads alike in every language. The node itself still takes its mirrored
/// place among its siblings.
class KeepLeftToRight final : public Component {};
