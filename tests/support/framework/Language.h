#pragma once

#include <string_view>

/// Plays on in that language, as a player who has chosen it: the language set and saved, and its texts loaded, so that
/// what opens from now on speaks it. What is open already keeps the texts that it took.
void UseLanguage(std::string_view language);
