#pragma once

#include <string_view>

#include "framework/windows/UI_WindowBase.h"

/// How the homeland's windows open one another: by name, on "PopUp", above what is open.
namespace homeland_windows {

/// Null when the window is not registered.
Handle<UI_WindowBase> Open(std::string_view name);
/// The raid window on one of its tabs: 0 the raids, 1 revenge and the defence log, 2 the season.
Handle<UI_WindowBase> OpenRaids(int panel);
/// No battle is chosen, flown or ending, nor waits for its curtain. A base seen from a list clears the pop-ups, where a
/// battle's closing curtain would be, and needs the homeland's stage, which a battle takes with the menu's scene.
bool MayShowBase();
/// A base asked to be seen, from the ask until its answer or failure. Each answer clears the pop-ups and opens a view
/// of its base, so an ask made meanwhile, by a second tap or by another row, would lay a second view over the first:
/// Begin gives false then, and nothing is to be sent. A link that goes down forgets the ask.
bool BeginAskingForBase();
void EndAskingForBase();

}  // namespace homeland_windows
