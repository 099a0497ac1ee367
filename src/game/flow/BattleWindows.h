#pragma once

#include <string>
#include <string_view>

#include "framework/windows/UI_Manager.h"

// The windows that a battle opens. One that cannot be created is skipped, and the battle goes on.

/// Empty when it cannot be created.
Handle<Node> OpenBattleWindow(std::string_view name, std::string_view layer = UILayer::kPopUp);
/// Opens a window, and waits until it is gone.
Wait ShowAndWait(std::string_view name, std::string_view layer = UILayer::kPopUp);
/// The story window with that dialog; empty when it cannot be created.
Handle<Node> OpenDialog(std::string_view dialog);
/// Switches to the boss music and shows the warning.
Wait WarnOfBoss();
/// Opens the settlement, unless the battle is being settled already.
void OpenSettlement();
/// Closes the loading curtain, behind which the scene then changes.
void CloseCurtain();
/// Lets the loading curtain finish opening.
void LiftCurtain();
