#pragma once

#include <string>
#include <string_view>

namespace engine {

/// A space that never ends a line: a figure and its unit, "6 h", stay together.
inline constexpr char32_t kNoBreakSpace = 0x00A0;

/// The text with each of its plain spaces a no-break space.
std::string WithNoBreakSpaces(std::string_view text);

/// White space that hangs beyond the end of a line and takes no room there.
bool IsBreakingSpace(char32_t character);

/// Whether a wrapped line may end between two characters: after spaces and hyphens, and around Chinese and Japanese
/// characters, but never so that a closing mark begins a line or an opening one ends it. `beforeThat` tells a minus
/// sign, which begins a word and stays with its number, from a hyphen inside a word.
bool CanBreakBetween(char32_t before, char32_t after, char32_t beforeThat = U' ');

/// Whether a word too long for its line may be cut between two characters: anywhere but before a closing mark or
/// after an opening one.
bool CanCutBetween(char32_t before, char32_t after);

/// A character of Chinese or Japanese, which are written without spaces and wrap between any two characters.
bool StandsAlone(char32_t character);

/// A closing mark, small kana, or an iteration or length mark: what never begins a line.
bool NeverBeginsALine(char32_t character);

}  // namespace engine
