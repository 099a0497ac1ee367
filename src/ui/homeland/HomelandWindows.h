#pragma once

#include <string_view>

#include "framework/windows/UI_WindowBase.h"

/// How the homeland's windows open one another: by name, on "PopUp", above what is open.
namespace homeland_windows {

/// Null when the window is not registered.
Handle<UI_WindowBase> Open(std::string_view name);
/// The raid window on one of its tabs: 0 the raids, 1 revenge and the defence log, 2 the season.
Handle<UI_WindowBase> OpenRaids(int panel);
/// No battle is chosen, flown or ending. A base seen from a list clears the pop-ups, where a battle's closing curtain
/// would be, and needs the homeland's stage, which a battle takes with the menu's scene.
bool MayShowBase();

}  // namespace homeland_windows
