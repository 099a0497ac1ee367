#pragma once

#include <string_view>

/// Saves the screen as it stands as "<name>.png" in the folder that CONTRAIL_SCREENSHOTS names, for a person to look
/// at. With none named it draws nothing, where `Screenshot().Keep` draws the screen first: a picture drawn with no
/// display costs as much as many frames of the game.
void KeepScreen(std::string_view name);
