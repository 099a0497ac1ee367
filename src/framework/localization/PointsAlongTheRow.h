#pragma once

#include "framework/Prelude.h"

/// A picture that points along its row, as the arrow from a value to the next: the mirror of a window for a language
/// that reads from the right turns it to point the other way, as it turns the row.
class PointsAlongTheRow final : public Component {};
