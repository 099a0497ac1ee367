#pragma once

namespace engine {

/// Counts the trees that Instantiate makes and the nodes sent to be destroyed in the running frame, so that work that
/// can wait for a quieter frame, such as a copy made ahead, keeps out of one that has built or removed something.
/// A count of what the game did, not a time, so that a replay takes the same turns.
int TreeChangesThisFrame();
void CountTreeChange();

}  // namespace engine
