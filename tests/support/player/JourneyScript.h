#pragma once

#include <iosfwd>
#include <string_view>

class Journey;

/// Plays a script of one command to a line, as docs/testing.md lists them, and writes what it asks for to `out`.
/// Throws JourneyError, with the script's name and line, at the first command that fails or logs an error.
void PlayScript(Journey& game, std::string_view script, std::string_view scriptName, std::ostream& out);
