#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace QN::Core {

/// The enciphered JSON of the server's handshake or heartbeat. Whatever cannot be read counts as missing.
class ServerHandShakeResponse {
public:
    static constexpr int32_t kAccepted = 200;

    explicit ServerHandShakeResponse(std::string_view body = {});

    int32_t GetResponseCode() const;
    /// Seconds between the server's heartbeats.
    int32_t HeartBeat() const { return GetIntFromData("heartbeat"); }
    uint64_t Uid() const { return GetLongFromData("uid"); }
    std::string CustomerServiceIdentity() const { return GetStringFromData("identity"); }
    bool ForceUpdate() const { return GetIntFromData("force_update") == 1; }
    std::string ServerToken() const { return GetStringFromData("server_token"); }
    std::string CDN() const { return GetStringFromData("cdn"); }
    std::string ResVer() const { return GetStringFromData("res_ver"); }

    /// An entry of "data", or null.
    const nlohmann::json* GetObjectFromData(std::string_view key) const;
    // A missing entry is logged, and gives -1, 0 or an empty text. Numbers may come as text.
    int32_t GetIntFromData(std::string_view key) const;
    uint64_t GetLongFromData(std::string_view key) const;
    std::string GetStringFromData(std::string_view key) const;

    std::string Json;
    int32_t Code = -1;

private:
    std::string TextFromData(std::string_view key, std::string_view asker) const;

    std::shared_ptr<const nlohmann::json> _jsonObjects;
};

}  // namespace QN::Core
