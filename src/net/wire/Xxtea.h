#pragma once

#include <optional>
#include <string>
#include <string_view>

// The cipher of the game server's connection: XXTEA over little-endian words, the last of which holds the plain
// length. The key is cut or zero-padded to 16 bytes. An empty input stays empty.

namespace wire {

std::string XxteaEncrypt(std::string_view plain, std::string_view key);
/// Nothing when the length word does not fit, as under a wrong key.
std::optional<std::string> XxteaDecrypt(std::string_view cipher, std::string_view key);

}  // namespace wire
