#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace wire {

/// A text as it stands, a number in decimal; empty for null, an object or a list.
std::string ScalarText(const nlohmann::ordered_json& value);

/// The "timestamp" entry of a handshake: Base64 of the MD5 of its sorted "key=value" pairs, joined by "&". The map
/// holds the plain values and no signature yet. The entries of "info" count as the map's own.
std::string SignHandshake(const nlohmann::ordered_json& map);

}  // namespace wire
