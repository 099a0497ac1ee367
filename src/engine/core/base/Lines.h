#pragma once

#include <string_view>
#include <vector>

namespace engine {

/// A line ends at LF, CR or CR LF, and a final line end adds no empty line. A leading byte-order mark is skipped.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace engine
