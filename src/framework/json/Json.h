#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

/// The game's one JSON type. It keeps members in the order of writing, and 64-bit integers exact.
/// This header only declares it, and the functions below are all that a record needs to save and load itself. Include
/// <nlohmann/json.hpp>, which costs five seconds, only in a source file that makes, parses or walks documents.
using Json = nlohmann::ordered_json;

namespace json {

/// For a text that may be damaged. Throws when it is no JSON, and also when it is nested so deeply, or has an object so
/// wide, that working with it would exhaust the stack or take for ever.
Json Parse(std::string_view text);
/// Without blanks. Bytes that are no UTF-8 are replaced.
std::string Compact(const Json& value);

// Adds a member to an object, or replaces it. Null becomes an object.
void Put(Json& object, std::string_view name, int32_t value);
void Put(Json& object, std::string_view name, int64_t value);
void Put(Json& object, std::string_view name, double value);
void Put(Json& object, std::string_view name, bool value);
void Put(Json& object, std::string_view name, std::string_view value);
inline void Put(Json& object, std::string_view name, const char* value) {
    Put(object, name, std::string_view(value));
}

// A member, if the value is an object that has it with that type. Nothing here throws. Any number reads as any kind of
// number: fractions are cut off, and integers wrap.
const Json* Find(const Json& object, std::string_view name);
std::optional<int32_t> Int(const Json& object, std::string_view name);
std::optional<int64_t> Long(const Json& object, std::string_view name);
std::optional<double> Real(const Json& object, std::string_view name);
std::optional<bool> Bool(const Json& object, std::string_view name);
std::optional<std::string> Text(const Json& object, std::string_view name);
/// The same for a value itself, such as an element of an array.
std::optional<int64_t> AsLong(const Json& value);

}  // namespace json
