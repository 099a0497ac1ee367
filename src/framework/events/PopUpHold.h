#pragma once

#include <functional>

/// While `held` answers true the pop-up queue opens nothing and lets go of what it holds, as ClearPopUiAction does: a
/// scene change is on its way that would take those windows, and whatever was begun in them, along with the scene.
/// One rule for the run; the game gives it.
void HoldPopUpsWhile(std::function<bool()> held);

/// While `waiting` answers true the pop-up queue opens nothing and its count-down stands still. It keeps what it holds,
/// which opens in turn once the rule lets go: the windows that asked for the screen wait until it is theirs again.
/// One rule for the run; the game gives it.
void WaitPopUpsWhile(std::function<bool()> waiting);
