/*
 * Assembles the handshake map in a fixed order: plain values first, then the signature over them,
 * then the enciphering of the secrets in place. GetLoginInfo runs these steps, drawing on its own
 * public fields, the stored settings, NetHost and the SecurityMgr's key. A map whose session key
 * cannot be wrapped is dropped, so the caller gets either a finished handshake or nothing.
 */
#include "net/tcp/LoginInfo.h"

#include <nlohmann/json.hpp>

#include "engine/core/runtime/Engine.h"
#include "net/NetHost.h"
#include "net/log/D.h"
#include "net/tcp/SecurityMgr.h"
#include "net/wire/Base64.h"
#include "net/wire/HandshakeSignature.h"
#include "net/wire/SecureRandom.h"

namespace QN::Core {
namespace {

using Map = LoginInfo::Map;
using Security::SecurityMgr;

constexpr const char* kInfoType = "info_type";

Map TextOrNull(const std::optional<std::string>& text) {
    return text ? Map(*text) : Map();
}

Map InfoOf(LoginContext& context) {
    // This writes into the caller's context, so the type stays in InfoData for later handshakes;
    // being set anew each time, it follows InfoType.
    if (context.InfoType != LoginInfoType::None) context.InfoData[kInfoType] = static_cast<int64_t>(context.InfoType);
    Map info = Map::object();
    for (const auto& [key, value] : context.InfoData) {
        // The entry is made before its value is known, so a key with a monostate value still
        // appears, as null.
        Map& entry = info[key];
        if (const auto* text = std::get_if<std::string>(&value)) entry = *text;
        if (const auto* number = std::get_if<int64_t>(&value)) entry = *number;
    }
    return info;
}

void Encipher(const std::string& key, Map& value) {
    // A null stays null and is only logged, while the other entries are still enciphered.
    if (value.is_null()) return D::Error("key:[{0}] value is null.", key);
    value = wire::ToBase64(SecurityMgr::I().Encrypt(wire::ScalarText(value)).value_or(""));
}

}  // namespace

std::optional<Map> LoginInfo::GetLoginInfo() {
    Map map{
        {"lang", TextOrNull(Lang)},
        {"model", TextOrNull(Model)},
        {"session", wire::ToBase64(SecurityMgr::I().Key)},
        {"token", GetDeviceToken()},
        {"handshake_type", static_cast<int>(CurrLoginType)},
        {"jsonVersion", DefaultJsonVersion()},
        {"vipTag", VipTag()},
        {"timeZoneOffes", TimeZoneOffes()},
        {"newSilverVipTag", NewSilverVipTag()},
        {"newGoldVipTag", NewGoldVipTag()},
    };
    if (Context) map["info"] = InfoOf(*Context);
    // Must come before AdjustInfo, which overwrites the session, token and info values that the
    // signature covers.
    map["timestamp"] = GetSign(map);
    if (!AdjustInfo(map)) return std::nullopt;
    return std::make_optional(std::move(map));
}

std::string LoginInfo::GetSign(const Map& map) {
    return wire::SignHandshake(map);
}

bool LoginInfo::AdjustInfo(Map& map) {
    const std::optional<std::string> wrappedKey = SecurityMgr::I().GetKeyCerti();
    if (!wrappedKey) {
        D::Error("key:[session] value is null.");
        return false;
    }
    // Replaces the raw key, which was there for the signature, with its wrapped form.
    map["session"] = wire::ToBase64(*wrappedKey);
    if (map.contains("token")) Encipher("token", map["token"]);
    if (map.contains("info") && map["info"].is_object()) {
        for (auto& entry : map["info"].items()) {
            // The type stays readable, while the account's other values are enciphered one by one.
            if (entry.key() != kInfoType) Encipher(entry.key(), entry.value());
        }
    }
    return true;
}

std::string LoginInfo::GetDeviceToken() {
    // The token names the device to the server, which gives its account to no other: it must stay the same.
    std::string stored = Settings::Current().GetString("USER_TOKEN");
    // Saved as soon as it is made, so that the next handshake finds the same token.
    if (stored.empty()) {
        stored = wire::RandomUuid();
        Settings::Current().SetString("USER_TOKEN", stored);
    }
    return stored;
}

std::string LoginInfo::DefaultJsonVersion() {
    const std::string version = NetHost::Current().GetConfig(NetHost::Config::eJsonVersion);
    return version == NetHost::kUnsetConfig ? "slg13" : version;
}

int LoginInfo::VipTag() {
    return NetHost::Current().GetVipTags().medal;
}

std::string LoginInfo::TimeZoneOffes() {
    const Engine& running = Engine::Current();
    // The clock gives milliseconds and the offset is asked for in seconds: 1500 ms becomes second
    // 1. A zone one hour east gives "3600".
    return std::to_string(running.GetTimeZone().StandardOffset(running.GetClock().UtcMillis() / 1000));
}

std::string LoginInfo::NewSilverVipTag() {
    return NetHost::Current().GetVipTags().silverCard ? "true" : "false";
}

std::string LoginInfo::NewGoldVipTag() {
    return NetHost::Current().GetVipTags().goldCard ? "true" : "false";
}

}  // namespace QN::Core
