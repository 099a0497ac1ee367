#pragma once

#include <string_view>

#include "framework/Prelude.h"

namespace engine {
class GridLayout;
}

/// Shortens a pop-up's frame so that the list in it ends below its last row, with no empty room under the rows,
/// while the list's rows would not fill the list at the frame's own height; a list that they fill keeps it. The list
/// is stretched in the frame, so it shortens with it. `rows` rows of `rowHeight`, `spacing` apart, inside a `padding`
/// at both ends.
void FitFrameToRows(Node& frame, const Node& list, int rows, float rowHeight, float spacing, float padding);

/// The same for a list whose content wants `wanted` of its height.
void FitFrameToHeight(Node& frame, const Node& list, float wanted);

/// The same for a box that holds a scrolled grid, `inset` in from the box's edges at top and bottom together: the
/// frame ends below the grid's last row of shown cells.
void FitFrameToGrid(Node& frame, const Node& box, engine::GridLayout& grid, float inset);

/// A pop-up's frame ("Panel") ends below the last row of the grid that holds `cellTemplate`, inside the box of that
/// name; a grid that fills the box keeps the frame's height and scrolls.
void FitPopUpToGrid(Node& window, const Node& cellTemplate, std::string_view box, float inset);

/// For a grid that does not scroll, `list`, stretched in `frame`: the frame grows or shrinks by what the grid's rows
/// want beyond the list's height, so that the list ends under its last row however many rows there are.
void SizeFrameToGrid(Node& frame, const Node& list);

/// Shortens `frame` by the band that a hidden part took below `above`: from the lower edge of `above` down to the
/// lower edge of `hidden`, so that what stands under it (a button at the frame's foot) moves up under `above`.
void CloseUpHiddenBand(Node& frame, const Node& above, const Node& hidden);

/// Opens a band of `band` (closes one where it is negative) in `frame` under `part`, which stands stretched in it: the
/// frame grows by the band while the part keeps its height, so that what stands at the frame's foot has the band.
void OpenBandUnder(Node& frame, Node& part, float band);
