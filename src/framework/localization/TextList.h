#pragma once

#include <span>
#include <string>

/// The parts of a list in the reading of the current language, apart by its mark, the text "Text_ListSeparator":
/// "Gold x100, Gems x20" in English, "ゴールド x100、ジェム x20" in Japanese, "Золото x100, самоцветы x20" in Russian,
/// which writes the goods after the first with a small letter. A line ends only between two parts, never
/// inside a name such as "機体キット x120" or between it and its count.
std::string TextList(std::span<const std::string> parts);

/// The mark alone, for a list that is written a part at a time.
std::string TextListSeparator();
