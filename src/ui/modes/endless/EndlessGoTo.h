#pragma once

/// What every way into endless does, from the play page, the events map and the task windows: with the endless sweep
/// finished it claims the sweep, and otherwise it opens the endless window.
namespace endless_go_to {

/// A failed claim drops the sweep's record all the same, or the way in would never open the window again. With
/// `emptyIsNothing` a claim that grants nothing shows the tip of no sweep rather than the result.
void OpenOrClaimSweep(bool emptyIsNothing = true);

}  // namespace endless_go_to
