#pragma once

#include <string_view>

class Journey;

/// Throws with the text unless the condition holds: a bench that cannot go on says why.
void Require(bool holds, std::string_view what);

/// A player past the first week and the thirtieth stage, in the menu, with every timed event running and what the
/// menu puts up by itself put away.
void ReachMenuWithEvents(Journey& game);
