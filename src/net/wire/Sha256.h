#pragma once

#include <string>
#include <string_view>

namespace wire {

/// The 32 bytes of the SHA-256 digest.
std::string Sha256(std::string_view bytes);

}  // namespace wire
