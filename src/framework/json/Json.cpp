#include "framework/json/Json.h"

#include <nlohmann/json.hpp>

namespace json {
namespace {

template <class Value>
std::optional<Value> Member(const Json& object, std::string_view name, bool (Json::*hasType)() const) {
    const Json* member = Find(object, name);
    return member && (member->*hasType)() ? std::optional(member->get<Value>()) : std::nullopt;
}

}  // namespace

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
    const auto member = object.find(std::string(name));
    return member == object.end() ? nullptr : &*member;
}

std::optional<int32_t> Int(const Json& object, std::string_view name) {
    return Long(object, name);
}

std::optional<int64_t> Long(const Json& object, std::string_view name) {
    if (const auto whole = Member<int64_t>(object, name, &Json::is_number_integer)) return whole;
    constexpr double kBeyondLong = 0x1p63;
    const auto real = Real(object, name);
    return real && std::abs(*real) < kBeyondLong ? std::optional<int64_t>(*real) : std::nullopt;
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
