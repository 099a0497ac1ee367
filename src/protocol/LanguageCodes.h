#pragma once

#include <array>
#include <string_view>

/// How requests name the player's language, in the order of the game's languages (English first). The servers know
/// Korean as "kr".
inline constexpr std::array kLanguageCodes{"en", "zh-cn", "zh-tw", "ja", "kr", "pt-br", "fr",
                                           "de", "ru",    "es",    "id", "it", "ar",    "tr"};

/// The language's place in that order; English for a code that is not there.
constexpr int LanguageOfCode(std::string_view code) {
    for (size_t index = 0; index < kLanguageCodes.size(); ++index)
        if (code == kLanguageCodes[index]) return static_cast<int>(index);
    return 0;
}
