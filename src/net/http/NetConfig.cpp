/*
 * Builds the HTTP addresses by joining a root from the current NetSettings with a path from
 * Protocol's table, an asset version or a ranking function. The settings and the host are asked at
 * each call, so a change in them shows in the next address.
 */
#include "net/http/NetConfig.h"

#include <regex>

#include "net/NetHost.h"
#include "net/NetSettings.h"
#include "net/http/Protocol.h"

namespace {

/// "A-z" is meant: it lets the underscore into a label.
constexpr const char* pattern1 = "^https?://([0-9a-zA-z]+).";

}  // namespace

const std::string& NetConfig::httpsAddr() {
    return NetSettings::Current().httpRoot;
}

const std::string& NetConfig::abcUrlPrefix() {
    return NetSettings::Current().assetRoot;
}

const std::string& NetConfig::serverTypeUrl() {
    return NetSettings::Current().contactUrl;
}

std::string NetConfig::RequestUrl() {
    Log::Info("zqf=== HttpMode address url:{}", httpsAddr());
    return httpsAddr();
}

std::string NetConfig::GetPath(uint16_t sendCode, std::string_view customPath) {
    return RequestUrl() + (customPath.empty() ? Protocol<>::GetRequestUrl(sendCode) : std::string(customPath));
}

std::string NetConfig::AddrPrefix() {
    const std::string root = RequestUrl();
    std::smatch match;
    // A host that begins with "dev_1.games" yields "dev_1"; a root that does not start with http
    // or https yields "N".
    const std::string label = std::regex_search(root, match, std::regex(pattern1)) ? match.str(1) : "N";
    Log::Info("****jx Addr : {}", label);
    return label;
}

std::string NetConfig::GetAbcUrlPrefix(uint32_t assetVersion) {
    NetHost& host = NetHost::Current();
    const std::string chosen = host.AssetUrlPrefix();
    return Format("{0}/{1}/{2}/", chosen.empty() ? abcUrlPrefix() : chosen, host.GetConfig(NetHost::Config::eAppId),
                  assetVersion);
}

std::string NetConfig::RankUrl(const std::string& function) {
    std::string region = NetHost::Current().EndPoint();
    if (region != "ap" && region != "us" && region != "eu") region = "default";

    const auto& roots = NetSettings::Current().rankingRoots;
    const std::string path = "/default/" + function;
    // The most specific root wins. For region "us" and function F the keys are "us/F", "us",
    // "default/F" and "default", and after those the HTTP root serves. The key picks the root
    // alone: the path is "/default/F" in each case.
    for (const std::string& key : {region + '/' + function, region, "default/" + function, std::string("default")}) {
        if (const auto root = roots.find(key); root != roots.end()) return root->second + path;
    }
    return Root() + path;
}
