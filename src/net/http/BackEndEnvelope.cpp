/*
 * Gathers what requests say about the player, the device and the app: mReqBase puts it into a
 * message, GetURL into the query of an address. Version, language and configuration are asked of
 * NetHost on each call, while the uuid, the session ticket and the device model are static state
 * kept here. The uuid should be set before an envelope, address or token is built, since all three
 * include it.
 */
#include "net/http/BackEndEnvelope.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <sys/utsname.h>

#include "engine/core/runtime/Engine.h"
#include "engine/platform/HttpRequest.h"
#include "net/NetHost.h"
#include "net/http/NetConfig.h"
#include "net/ranking/VelkRank.h"
#include "net/wire/Md5.h"
#include "net/wire/SecureRandom.h"
#include "protocol/LanguageCodes.h"
#include "protocol/http/Envelopes.pb.h"

namespace {

constexpr std::array kPlatformNames{"android", "ios", "windows", "mac", "linux"};
// An index into kPlatformNames, which makes OSString give "linux"; the number and the order of the
// names must change together.
constexpr uint32_t kThisPlatform = 4;

bool CouldBePath(std::string_view name) {
    // The explicit length of 3 keeps the zero character in the searched set; without it the
    // literal would end after the backslash.
    return name == "." || name == ".." || name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos;
}

}  // namespace

ReqBase BackEndEnvelope::mReqBase() {
    ReqBase envelope;
    envelope.set_uuid(UUID());
    envelope.set_apiversion(API_VERSION);
    envelope.set_appversion(NetHost::Current().AppVersion());
    envelope.set_timestamp(timestamp());
    envelope.set_token(token());
    envelope.set_appid(RankAppId());
    envelope.set_syncversion(NetHost::Current().SyncVersion());
    envelope.set_language(LanguageCode());
    return envelope;
}

std::string BackEndEnvelope::GetURL(uint16_t sendCode, std::string_view customPath) {
    NetHost& host = NetHost::Current();
    // Language, platform and API version go in without encoding because they come from fixed
    // tables and a constant.
    return Format("{0}?model={1}&uuid={2}&lang={3}&country={4}&v={5}&os={6}&api_v={7}",
                  NetConfig::GetPath(sendCode, customPath), UrlEncode(DeviceModel()), UrlEncode(UUID()), LanguageCode(),
                  UrlEncode(ToUpper(host.GetConfig(NetHost::Config::eCountry))), UrlEncode(host.AppVersion()),
                  OSString(), API_VERSION);
}

std::string BackEndEnvelope::RankAppId() {
    const std::string appId = NetHost::Current().GetConfig(NetHost::Config::eAppId);
    return appId.empty() || appId == NetHost::kUnsetConfig ? "3017" : appId;
}

void BackEndEnvelope::SessionTicket(const std::string& ticket) {
    // Stored first, because SessionHeaders builds the header for VelkRank from the stored ticket.
    mSessionTicket_ = ticket;
    VelkRank::SessionHeaders(SessionHeaders());
}

std::map<std::string, std::string> BackEndEnvelope::SessionHeaders() {
    if (mSessionTicket_->empty()) return {};
    return {{"Authorization", "Bearer " + *mSessionTicket_}};
}

void BackEndEnvelope::UUID(const std::string& uuid) {
    if (CouldBePath(uuid)) return Log::Error("Refused the uuid \"{}\", which could be a path", UrlEncode(uuid));
    NetHost& host = NetHost::Current();
    // Setting the same uuid again does not reload an archive that is already there; it is loaded
    // only if the host has none.
    if (uuid != *mUuid_) {
        mUuid_ = uuid;
        host.LoadOrCreateArchieve(uuid);
        host.SetLoginUuid(uuid);
    } else if (!host.HasPlayerArchive()) {
        host.LoadOrCreateArchieve(uuid);
    }
}

const std::string& BackEndEnvelope::DeviceModel() {
    utsname system;
    // The system is asked only until a name is stored. If uname fails, the text stays empty and
    // the next call tries again.
    if (deviceModel_->empty() && uname(&system) == 0)
        deviceModel_ = fmt::format("{} {}", system.sysname, system.machine);
    return *deviceModel_;
}

std::string BackEndEnvelope::LanguageCode() {
    const auto language = static_cast<size_t>(NetHost::Current().LocalLanguage());
    // A value outside the table falls back to the first code. A negative one becomes a huge size_t
    // and is caught by the same test.
    return kLanguageCodes[language < kLanguageCodes.size() ? language : 0];
}

uint32_t BackEndEnvelope::OS() {
    return kThisPlatform;
}

std::string BackEndEnvelope::OSString() {
    return kPlatformNames[OS()];
}

uint32_t BackEndEnvelope::ChannelInt() {
    enum Channel { eGooglePlay = 0, eAppStore = 1, eChina = 2 };
    const std::string channel = ToLower(NetHost::Current().Channel());
    if (channel == "appstore") return eAppStore;
    // Any other channel name counts as Google Play.
    return channel == "china" ? eChina : eGooglePlay;
}

std::string BackEndEnvelope::GetIP() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    char last[INET_ADDRSTRLEN] = "";
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface can be listed without an address, so the pointer is tested before the
        // family is read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr, last, sizeof last);
    }
    freeifaddrs(list);
    return last;
}

uint64_t BackEndEnvelope::timestamp() {
    return Engine::Current().GetClock().UtcMillis() / 1000;
}

std::string BackEndEnvelope::token() {
    constexpr uint32_t kLeastSalt = 100000;
    // The random salt lets tokens made within the same second differ, although uuid and time are
    // equal.
    const uint32_t salt = kLeastSalt + wire::RandomBelow(INT32_MAX - kLeastSalt);
    return Md5Encrypt(Format("{0}{1}{2}", UUID(), timestamp(), salt), true);
}

std::string BackEndEnvelope::Md5Encrypt(std::string_view origin, bool shortForm) {
    constexpr size_t kDigitsDropped = 8;
    return wire::ToHex(wire::Md5(origin)).substr(shortForm ? kDigitsDropped : 0);
}
