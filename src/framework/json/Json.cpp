/*
 * Wraps the nlohmann library so that records can write and read members by name. Parse scans the
 * raw text for depth and width before the library builds anything from it. The typed readers look
 * a member up with Find and check its type before they convert it, so an absent or unsuitable
 * member comes back empty instead of throwing.
 */
#include "framework/json/Json.h"

#include <nlohmann/json.hpp>

namespace json {
namespace {

template <class Value>
std::optional<Value> Member(const Json& object, std::string_view name, bool (Json::*hasType)() const) {
    const Json* member = Find(object, name);
    return member && (member->*hasType)() ? std::optional(member->get<Value>()) : std::nullopt;
}

/// Counts the brackets and colons outside of strings. All else is left to the parser.
void RequireModestShape(std::string_view text) {
    // The 64th open bracket still passes and the 65th throws.
    constexpr size_t kMaxDepth = 64;
    // The ordered type searches its members one by one at each insertion, so the time to build an
    // object grows with the square of its width. Repeated names count too, as colons are counted.
    constexpr int kMaxMembers = 1024;
    // Holds one colon count for each bracket that is open, so its size is the current depth.
    std::vector<int> membersByDepth;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char letter = text[i];
        if (letter == '"') {
            inString = !inString;
        } else if (inString) {
            // Skips the escaped character; otherwise the quote in \" would end the string and
            // brackets in the rest of it would count.
            if (letter == '\\') ++i;
        } else if (letter == '{' || letter == '[') {
            membersByDepth.push_back(0);
            if (membersByDepth.size() > kMaxDepth) throw std::length_error("the JSON is nested too deeply");
        } else if (membersByDepth.empty()) {
            // Must come before the closing branch: a stray closing bracket would pop an empty
            // vector. The parser refuses such a text afterwards.
            continue;
        } else if (letter == '}' || letter == ']') {
            membersByDepth.pop_back();
        } else if (letter == ':' && ++membersByDepth.back() > kMaxMembers) {
            throw std::length_error("a JSON object has too many members");
        }
    }
}

}  // namespace

Json Parse(std::string_view text) {
    RequireModestShape(text);
    return Json::parse(text);
}

std::string Compact(const Json& value) {
    // The library's default handler would throw at a bad byte.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void Put(Json& object, std::string_view name, int32_t value) {
    object[std::string(name)] = value;
}

void Put(Json& object, std::string_view name, int64_t value) {
    object[std::string(name)] = value;
}

void Put(Json& object, std::string_view name, double value) {
    object[std::string(name)] = value;
}

void Put(Json& object, std::string_view name, bool value) {
    object[std::string(name)] = value;
}

void Put(Json& object, std::string_view name, std::string_view value) {
    object[std::string(name)] = value;
}

const Json* Find(const Json& object, std::string_view name) {
    // On a value that is no object, find returns the end, so the result is null. The pointer leads
    // into the object, and adding a member can move the others and leave it dangling.
    const auto member = object.find(std::string(name));
    return member == object.end() ? nullptr : &*member;
}

std::optional<int32_t> Int(const Json& object, std::string_view name) {
    // Narrows the 64-bit result, so 4294967297 reads as 1.
    return Long(object, name);
}

std::optional<int64_t> Long(const Json& object, std::string_view name) {
    const Json* member = Find(object, name);
    return member ? AsLong(*member) : std::nullopt;
}

std::optional<int64_t> AsLong(const Json& value) {
    // Converting a double of 2^63 or more to 64 bits is undefined, so such a number reads as
    // absent, while 2.9 reads as 2. Integers skip this test.
    constexpr double kBeyondLong = 0x1p63;
    const bool fits = value.is_number_integer() || (value.is_number() && std::abs(value.get<double>()) < kBeyondLong);
    return fits ? std::optional(value.get<int64_t>()) : std::nullopt;
}

std::optional<double> Real(const Json& object, std::string_view name) {
    return Member<double>(object, name, &Json::is_number);
}

std::optional<bool> Bool(const Json& object, std::string_view name) {
    return Member<bool>(object, name, &Json::is_boolean);
}

std::optional<std::string> Text(const Json& object, std::string_view name) {
    return Member<std::string>(object, name, &Json::is_string);
}

}  // namespace json
