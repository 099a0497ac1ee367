#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace wire {

/// The standard alphabet, padded, on one line.
std::string ToBase64(std::string_view bytes);
/// White space is skipped; anything else that does not belong gives nothing.
std::optional<std::string> FromBase64(std::string_view text);

}  // namespace wire
