#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <variant>

#include "framework/singletons/CoreSingleton.h"

namespace QN::Core {

enum class LoginType { Uuid = 0, ServerToken = 1, Try = 2 };
enum class LoginInfoType { None = 0, UsernamePassword = 1, Weixin = 2, Weibo = 3, QQ = 4 };

/// The login data of an external account, which goes into the handshake as "info".
struct LoginContext {
    using Value = std::variant<std::monostate, std::string, int64_t>;

    LoginInfoType InfoType = LoginInfoType::None;
    OrderedMap<std::string, Value> InfoData;
};

/// Builds the handshake with which the client opens each connection.
class LoginInfo final : public Singleton<LoginInfo> {
public:
    using Map = nlohmann::ordered_json;

    void Init() override {}

    /// Signed, with its secrets enciphered. Nothing when they cannot be, for they must never leave in the clear.
    std::optional<Map> GetLoginInfo();
    /// Of the map while its values are plain.
    static std::string GetSign(const Map& map);
    /// Enciphers the token, the session key and the account's data; false when the key cannot be wrapped.
    static bool AdjustInfo(Map& map);

    /// The stored token, or else a new one each time.
    static std::string GetDeviceToken();
    static std::string DefaultJsonVersion();
    static int VipTag();
    /// Seconds east of UTC, without daylight saving.
    static std::string TimeZoneOffes();
    static std::string NewSilverVipTag();
    static std::string NewGoldVipTag();

    LoginType CurrLoginType = LoginType::Uuid;
    std::optional<LoginContext> Context;
    std::optional<std::string> Lang;
    std::optional<std::string> Model;
};

}  // namespace QN::Core
