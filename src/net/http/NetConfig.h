#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// The addresses of the HTTP side, made from the NetSettings.
class NetConfig {
public:
    static const std::string& httpsAddr();
    static const std::string& abcUrlPrefix();
    /// The contact page, for when the remote configuration names none.
    static const std::string& serverTypeUrl();

    static std::string Root() { return httpsAddr(); }
    /// The root too, and logs it.
    static std::string RequestUrl();
    /// A custom path wins over the send code's.
    static std::string GetPath(uint16_t sendCode, std::string_view customPath = {});
    static std::string PayUrl() { return RequestUrl() + "/Order/verifyGoogleOrderLocal"; }
    /// The first label of the root's host, or "N": it shows in the settings which back end this is.
    static std::string AddrPrefix();
    /// Where the bundles of an asset version lie, with a final slash.
    static std::string GetAbcUrlPrefix(uint32_t assetVersion);

    // The ranking service of the player's region.

    static std::string CommitRankDataUrl() { return RankUrl("Rank_SetRankFromHttp"); }
    static std::string GetRankDataUrl() { return RankUrl("Rank_GetRankFromHttp"); }
    static std::string CommitRankDataInTimeUrl() { return RankUrl("Rank_SetRankWithTimer"); }
    static std::string GetRankDataInTimeUrl() { return RankUrl("Rank_GetRankWithTimer"); }
    static std::string CommitRankDataInNoZoneUrl() { return RankUrl("Rank_SetRuntimeRank"); }
    static std::string GetRankDataInNoZoneUrl() { return RankUrl("Rank_GetRuntimeRank"); }

private:
    static std::string RankUrl(const std::string& function);
};
