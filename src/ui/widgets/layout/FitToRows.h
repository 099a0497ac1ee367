#pragma once

#include "framework/Prelude.h"

/// Shortens a pop-up's frame so that the list in it ends below its last row, with no empty room under the rows,
/// while the list's rows would not fill the list at the frame's own height; a list that they fill keeps it. The list
/// is stretched in the frame, so it shortens with it. `rows` rows of `rowHeight`, `spacing` apart, inside a `padding`
/// at both ends.
void FitFrameToRows(Node& frame, const Node& list, int rows, float rowHeight, float spacing, float padding);
