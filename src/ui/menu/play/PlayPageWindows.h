#pragma once

#include <string_view>

#include "framework/Prelude.h"

/// Opens a window of another feature by its name on "PopUp". A window that is not built yet opens nothing, and the
/// player, who asked for it, is told so.
Handle<Node> OpenPopUp(std::string_view name);
