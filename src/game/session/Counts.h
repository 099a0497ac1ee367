#pragma once

#include <cstdint>
#include <string>

/// Counts as the player reads them, in the language's own form. Every count, stat and amount of gold or gems that a
/// window writes goes through here, unless one of the calendar's fixed short forms (`Calendar::GroupedDigits`,
/// `Calendar::InThousands`) is that figure's own.
namespace Counts {

/// The thousands apart by the text "Text_DigitGroupMark" from as many digits as "Text_DigitGroupFrom" says: "4,420"
/// and "12,400" in English, "12.400" in German, "12 400" with a narrow no-break space in French, "4420" and
/// "12.400" in Spanish.
std::string CountText(int64_t count);
/// A count of goods beside its icon, "x20,000": the count's own form after the mark.
std::string TileCountText(int64_t count);

}  // namespace Counts
