#pragma once

#include <string>
#include <string_view>

namespace wire {

/// The digest's 16 bytes.
std::string Md5(std::string_view bytes);
/// Two lower-case digits a byte.
std::string ToHex(std::string_view bytes);

}  // namespace wire
