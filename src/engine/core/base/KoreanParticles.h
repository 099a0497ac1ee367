#pragma once

#include <string>
#include <string_view>

namespace engine {

/// A Korean particle takes one of two forms by the sound that ends the word before it: "을" after a final consonant,
/// "를" after a vowel. A text that cannot know the word writes both, "{0}을(를)"; this picks the one that the word
/// before it takes, and joins it to the word. Hangul is read by its final consonant, digits and Latin letters as
/// Korean reads them aloud ("7" 칠, "M" 엠), a Roman numeral as its number ("I" 일). A particle after a word whose
/// sound is unknown keeps both forms.
std::string FitKoreanParticles(std::string_view text);

}  // namespace engine
