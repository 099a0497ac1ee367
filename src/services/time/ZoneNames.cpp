/*
 * Translates zone names by searching one fixed table of pairs, from the Windows side or from the
 * database side. Both searches go through the table from its start and hand back a copy of the
 * other name, or nothing when the name is not listed.
 */
#include "services/time/ZoneNames.h"

#include <utility>

namespace {

/// The Windows name and the database's name of its zone's main city.
constexpr std::pair<std::string_view, std::string_view> kZones[] = {
    {"Dateline Standard Time", "Etc/GMT+12"},
    {"Hawaiian Standard Time", "Pacific/Honolulu"},
    {"Alaskan Standard Time", "America/Anchorage"},
    {"Pacific Standard Time", "America/Los_Angeles"},
    {"US Mountain Standard Time", "America/Phoenix"},
    {"Mountain Standard Time", "America/Denver"},
    {"Central America Standard Time", "America/Guatemala"},
    {"Central Standard Time", "America/Chicago"},
    {"Central Standard Time (Mexico)", "America/Mexico_City"},
    {"Canada Central Standard Time", "America/Regina"},
    {"SA Pacific Standard Time", "America/Bogota"},
    {"Eastern Standard Time", "America/New_York"},
    {"Atlantic Standard Time", "America/Halifax"},
    {"SA Western Standard Time", "America/La_Paz"},
    {"Newfoundland Standard Time", "America/St_Johns"},
    {"E. South America Standard Time", "America/Sao_Paulo"},
    {"Argentina Standard Time", "America/Buenos_Aires"},
    {"UTC", "Etc/UTC"},
    {"GMT Standard Time", "Europe/London"},
    {"Greenwich Standard Time", "Atlantic/Reykjavik"},
    {"W. Europe Standard Time", "Europe/Berlin"},
    {"Central Europe Standard Time", "Europe/Budapest"},
    {"Romance Standard Time", "Europe/Paris"},
    {"Central European Standard Time", "Europe/Warsaw"},
    {"W. Central Africa Standard Time", "Africa/Lagos"},
    {"GTB Standard Time", "Europe/Bucharest"},
    {"Egypt Standard Time", "Africa/Cairo"},
    {"FLE Standard Time", "Europe/Kiev"},
    {"Israel Standard Time", "Asia/Jerusalem"},
    {"South Africa Standard Time", "Africa/Johannesburg"},
    {"Turkey Standard Time", "Europe/Istanbul"},
    {"Arab Standard Time", "Asia/Riyadh"},
    {"Russian Standard Time", "Europe/Moscow"},
    {"Iran Standard Time", "Asia/Tehran"},
    {"Arabian Standard Time", "Asia/Dubai"},
    {"Afghanistan Standard Time", "Asia/Kabul"},
    {"Pakistan Standard Time", "Asia/Karachi"},
    {"India Standard Time", "Asia/Calcutta"},
    {"Nepal Standard Time", "Asia/Katmandu"},
    {"Bangladesh Standard Time", "Asia/Dhaka"},
    {"Myanmar Standard Time", "Asia/Rangoon"},
    {"SE Asia Standard Time", "Asia/Bangkok"},
    {"China Standard Time", "Asia/Shanghai"},
    {"Singapore Standard Time", "Asia/Singapore"},
    {"Taipei Standard Time", "Asia/Taipei"},
    {"W. Australia Standard Time", "Australia/Perth"},
    {"Korea Standard Time", "Asia/Seoul"},
    {"Tokyo Standard Time", "Asia/Tokyo"},
    {"Cen. Australia Standard Time", "Australia/Adelaide"},
    {"AUS Eastern Standard Time", "Australia/Sydney"},
    {"West Pacific Standard Time", "Pacific/Port_Moresby"},
    {"New Zealand Standard Time", "Pacific/Auckland"},
    {"Tonga Standard Time", "Pacific/Tongatapu"},
};

}  // namespace

namespace zone_names {

// The match is exact, including case and the full stops of names such as "E. South America
// Standard Time". The table holds a selection of zones, so a caller must be ready for nullopt even
// for a valid Windows name.
std::optional<std::string> WindowsToIana(std::string_view windowsName) {
    for (const auto& [windows, iana] : kZones) {
        if (windows == windowsName) return std::string(iana);
    }
    return std::nullopt;
}

// Matches the listed city and no other of the same zone: "Europe/Berlin" gives "W. Europe Standard
// Time", but "Europe/Rome" gives nothing. Spelling counts too: the table has "Asia/Calcutta", so
// "Asia/Kolkata" is not found. When adding a pair, keep both of its names unique, because the
// first match wins and a later duplicate would never be reached.
std::optional<std::string> IanaToWindows(std::string_view ianaName) {
    for (const auto& [windows, iana] : kZones) {
        if (iana == ianaName) return std::string(windows);
    }
    return std::nullopt;
}

}  // namespace zone_names
