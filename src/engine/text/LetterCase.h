#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The text with its first letter made small by the rules of the language (an ICU locale such as "ru" or "tr", where
/// "I" becomes "ı"), as a name reads inside a sentence or a list: "Золото" becomes "золото". A text whose second letter
/// is a capital too, such as "VIP" or "IRIS-9", is a short form that keeps its capitals, and stays as it is.
std::string WithSmallInitial(std::string_view text, std::string_view language);

}  // namespace engine
