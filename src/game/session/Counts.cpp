/*
 * Writes whole numbers with the language's mark between groups of three digits, once they have as
 * many digits as the localized texts ask for.
 */
#include "game/session/Counts.h"

#include <cstddef>

#include "engine/core/base/Strings.h"
#include "framework/localization/Localizer.h"

namespace Counts {

std::string CountText(int64_t count) {
    constexpr ptrdiff_t kGroup = 3;
    std::string text = std::to_string(count);
    const ptrdiff_t first = count < 0 ? 1 : 0;
    const ptrdiff_t groupFrom = engine::TryParse<int>(Localizer::Get("Text_DigitGroupFrom")).value_or(kGroup + 1);
    if (std::ssize(text) - first < groupFrom) return text;
    const std::string mark = Localizer::Get("Text_DigitGroupMark");
    // Working from the right keeps the remaining positions valid: -1234567 is marked at 5, then at
    // 2, never after its sign.
    for (ptrdiff_t at = std::ssize(text) - kGroup; at > first; at -= kGroup) text.insert(static_cast<size_t>(at), mark);
    return text;
}

std::string TileCountText(int64_t count) {
    return "x" + CountText(count);
}

}  // namespace Counts
