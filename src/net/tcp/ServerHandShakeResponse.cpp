/*
 * Deciphers a handshake body, parses it as JSON and looks up entries on request. Numbers are read
 * by way of text, so 30 and "30" give the same result. A failure at an early stage travels on as a
 * null pointer or an empty text until a getter turns it into its default.
 */
#include "net/tcp/ServerHandShakeResponse.h"

#include <nlohmann/json.hpp>

#include "net/log/D.h"
#include "net/tcp/SecurityMgr.h"

namespace QN::Core {
namespace {

const nlohmann::json* Member(const nlohmann::json* object, std::string_view key) {
    if (!object) return nullptr;
    // On a value that is not an object, find gives end(), so a list or a failed parse counts as
    // missing too. The pointer returned points into the parsed document.
    const auto found = object->find(key);
    return found == object->end() || found->is_null() ? nullptr : &*found;
}

/// Objects and lists have none: writing one out recurses as deep as the server has nested it.
std::string TextOf(const nlohmann::json* value) {
    if (!value || value->is_structured()) return {};
    if (value->is_number_float()) return ToText(value->get<double>());
    // dump would put quotes round a string, and they would get in the way of parsing a number.
    return value->is_string() ? value->get<std::string>() : value->dump();
}

}  // namespace

ServerHandShakeResponse::ServerHandShakeResponse(std::string_view body)
    : Json(Security::SecurityMgr::I().Decrypt(body).value_or("")),
      _jsonObjects(std::make_shared<nlohmann::json>(nlohmann::json::parse(Json, nullptr, false))) {
    // Json is declared before _jsonObjects and is therefore ready when the parser reads it. With
    // exceptions off, bad JSON becomes a discarded value, and Code ends as -1.
    Code = GetResponseCode();
}

int32_t ServerHandShakeResponse::GetResponseCode() const {
    return TryParse<int32_t>(TextOf(Member(_jsonObjects.get(), "code"))).value_or(-1);
}

const nlohmann::json* ServerHandShakeResponse::GetObjectFromData(std::string_view key) const {
    return Member(Member(_jsonObjects.get(), "data"), key);
}

int32_t ServerHandShakeResponse::GetIntFromData(std::string_view key) const {
    return TryParse<int32_t>(TextFromData(key, "GetIntFromData")).value_or(-1);
}

uint64_t ServerHandShakeResponse::GetLongFromData(std::string_view key) const {
    return TryParse<uint64_t>(TextFromData(key, "GetLongFromData")).value_or(0);
}

std::string ServerHandShakeResponse::GetStringFromData(std::string_view key) const {
    return TextFromData(key, "GetStringFromData");
}

std::string ServerHandShakeResponse::TextFromData(std::string_view key, std::string_view asker) const {
    const nlohmann::json* value = GetObjectFromData(key);
    if (!value) D::Error("{0}:{1}", asker, key);
    return TextOf(value);
}

}  // namespace QN::Core
