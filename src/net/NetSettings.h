#pragma once

#include <map>
#include <string>
#include <string_view>

/// Where the servers are, and the keys that the client shares with them. The program fills Current before the network
/// starts. docs/network.md describes each field.
struct NetSettings {
    static constexpr int kDefaultPort = 5326;

    static NetSettings& Current();
    /// From a JSON object with these fields' names. Throws FormatError, whose text never quotes a value.
    static NetSettings Parse(std::string_view json);

    /// "host" or "host:port", with an IPv6 address in square brackets. Throws FormatError.
    void SetServer(std::string_view server);

    std::string host;
    int port = kDefaultPort;
    std::string publicKey;
    std::string sessionKey;

    std::string httpRoot;
    std::string httpKey;
    std::string httpIv;
    std::string assetRoot;
    std::string contactUrl;
    /// The game's pages elsewhere, by name: "facebook", "twitter", "discord", "taptap" and "haoyou".
    std::map<std::string, std::string> pageLinks;
    /// The game's own page on the social network, which the follow prompt opens.
    std::string followUrl = "https://twitter.com/ContrailGame";
    /// Where a banned player may appeal.
    std::string supportEmail;
    /// The outside mail service: its address, and the client and application ids by which it knows the game.
    std::string mailRoot;
    std::string mailClientId = "2d94b6e1c07f358a9e42d1b0f6c3a875";
    int mailAppId = 10099;
    /// By region, or by "<region>/<function>" for an end point that lives elsewhere.
    std::map<std::string, std::string> rankingRoots;
    /// The chat: the application id that begins every room's name and is the players' login to the broker; the
    /// chat service's end points by name ("InitUrl", "SensitiveUrl", "TopicCountUrl", "QueryRangeIndexMsgUrl",
    /// "FindAvailableTopicUrl", "TopicSubListUrl", "QueryDateMsgUrl", "FindTopicPrefixUrl", "TopicInviteUrl",
    /// "QueryClientUrl"); the root of the game's own chat routes; and the key of their bodies, whose vector is
    /// httpIv.
    std::string chatAppId = "3017";
    std::map<std::string, std::string> chatUrls;
    std::string chatGmRoot;
    std::string chatKey;
};
