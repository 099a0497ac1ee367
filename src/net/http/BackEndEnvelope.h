#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/runtime/System.h"

class ReqBase;

/// What every HTTP request says about the device and the player, in its envelope and in its address.
class BackEndEnvelope {
public:
    static constexpr int32_t API_VERSION = 38001;

    /// A new envelope, with its own time stamp and token.
    static ReqBase mReqBase();
    static std::string GetURL(uint16_t sendCode, std::string_view customPath = {});
    static std::string RankAppId();

    /// The player, as the server knows them.
    static const std::string& UUID() { return *mUuid_; }
    /// Changes to that player's archive. The uuid names its file, so one that could be a path is refused.
    static void UUID(const std::string& uuid);

    /// The ticket that the game server's login gave this account, which every HTTP request carries so that the back
    /// end and the ranking service act for this player alone. Empty before the first login.
    static const std::string& SessionTicket() { return *mSessionTicket_; }
    static void SessionTicket(const std::string& ticket);
    /// The header that carries it, or an empty list before the first login.
    static std::map<std::string, std::string> SessionHeaders();

    static const std::string& DeviceModel();
    static std::string LanguageCode();
    static uint32_t OS();
    static std::string OSString();
    static uint32_t ChannelInt();
    static std::string GetServerTYPE() { return "server_overseas_online"; }
    /// The device's last IPv4 address, or an empty text.
    static std::string GetIP();

    /// The device's clock, in seconds since 1970.
    static uint64_t timestamp();
    static uint64_t TimeStamp() { return timestamp(); }
    static std::string token();
    /// In lower-case hexadecimal; the short form is the last 24 of the 32 digits.
    static std::string Md5Encrypt(std::string_view origin, bool shortForm);

private:
    static inline engine::PerRun<std::string> deviceModel_;
    static inline engine::PerRun<std::string> mUuid_;
    static inline engine::PerRun<std::string> mSessionTicket_;
};
