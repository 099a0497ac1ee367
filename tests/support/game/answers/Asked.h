#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The test programs of the game and of the layers just above it link none of the layers that answer what the game
/// asks: the windows, the operations, the chat. Stand-ins answer it here. They open no window and send nothing: each
/// notes the ask, "Ask.Function", and answers as the game's interface says for a window that is not there or a link
/// that is down. A request is never answered, so a test that wants a reply gives it to the game itself.
const std::vector<std::string>& AskedAbove();

/// Notes one ask of this run.
void NoteAsked(std::string_view ask, std::string_view function);
