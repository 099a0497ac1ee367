/*
 * Flattens a handshake's JSON into text pairs sorted by key, joins them and hashes the result. For
 * example, {"b":1,"info":{"a":"x"}} is signed as "a=x&b=1".
 */
#include "net/wire/HandshakeSignature.h"

#include <map>
#include <nlohmann/json.hpp>

#include "net/wire/Base64.h"
#include "net/wire/Md5.h"

namespace wire {

std::string ScalarText(const nlohmann::ordered_json& value) {
    if (value.is_string()) return value.get<std::string>();
    return value.is_null() || value.is_structured() ? std::string() : value.dump();
}

std::string SignHandshake(const nlohmann::ordered_json& map) {
    // A key found both at the top and in "info" is kept twice, in the order of insertion.
    std::multimap<std::string, std::string> pairs;
    for (const auto& entry : map.items()) {
        if (entry.key() == "info" && entry.value().is_object()) {
            for (const auto& inner : entry.value().items()) pairs.emplace(inner.key(), ScalarText(inner.value()));
        } else {
            pairs.emplace(entry.key(), ScalarText(entry.value()));
        }
    }

    std::string text;
    for (const auto& [key, value] : pairs) {
        // A handshake type of 0 is left out of the signed text altogether.
        if (key == "handshake_type" && value == "0") continue;
        text += (text.empty() ? "" : "&") + key + '=' + value;
    }
    return ToBase64(Md5(text));
}

}  // namespace wire
