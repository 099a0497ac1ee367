/*
 * Turns the text of a variable into a typed value, and reads whole numbers, numbers and flags back
 * through one double, which the numeric branches of As convert further.
 */
#include "engine/behaviour/Blackboard.h"

#include <algorithm>

#include "engine/core/base/Strings.h"

namespace engine {

BlackboardValue BlackboardValue::Parse(std::string_view text) {
    // The first kind that fits wins. The int goes before the float, which would take "3" too and
    // lose its wholeness.
    if (const auto flag = TryParseBool(text)) return {*flag};
    if (const auto whole = TryParse<int32_t>(text)) return {*whole};
    if (const auto number = TryParse<float>(text)) return {*number};

    const std::vector<std::string> words = SplitWords(text);
    const auto isNumber = [](const std::string& word) { return TryParse<float>(word).has_value(); };
    if ((words.size() == 2 || words.size() == 3) && std::ranges::all_of(words, isNumber)) {
        const std::vector<float> parts = ParseFloats(text);
        return {Vec3(parts[0], parts[1], parts.size() == 3 ? parts[2] : 0.f)};
    }
    return {std::string(text)};
}

double BlackboardValue::AsNumber() const {
    if (const int* whole = std::get_if<int>(&value)) return *whole;
    if (const float* number = std::get_if<float>(&value)) return *number;
    const bool* flag = std::get_if<bool>(&value);
    // A text, a vector or a handle counts as 0, just like a false flag.
    return flag && *flag ? 1 : 0;
}

}  // namespace engine
