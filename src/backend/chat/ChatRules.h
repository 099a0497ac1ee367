#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "backend/world/Rivals.h"

namespace backend::chat_rules {

/// Which of a player's rooms a topic is. A player hears and speaks only in its own: the world room of its war zone,
/// a room of two that names it, and the quick-start rooms of the duels' stakes, which hold two players at most.
/// Nothing else is a room; a filter with a wildcard is none either.
enum class RoomKind { eNone, eHall, eTwosome, eQuickStart };

/// The stakes' prefixes of the quick-start rooms, whose names are "<app>:<prefix>:<number>".
inline constexpr std::string_view kQuickStartStakes[] = {"mCoin1000", "mCoin5000", "mCoin10000", "mDiamond100"};
inline constexpr int kQuickStartMembers = 2;
/// A link's subscriptions at most: its admin topic, the world room, a quick start's room and the rooms of two that its
/// player has opened, some tens in all. A kept session once held 250,000 made-up rooms.
inline constexpr int kMostSubscriptions = 64;
/// The chat window's limit on a line, in characters.
inline constexpr size_t kLongestLine = 128;
/// An encoded line of kLongestLine characters of four bytes each, its sender, its id and its time fit well within it.
inline constexpr size_t kLargestLine = 2048;
/// A room's whole name holds the app id and two uuids at most; a longer topic is no room, and a short id's origin,
/// which is a room's name, is no longer either.
inline constexpr size_t kLongestTopic = 256;
/// What a player may send in a burst, and how soon another line is taken after it: the window's own cool-down is
/// about five seconds, and links and an invitation may follow a line at once.
inline constexpr int kBurstLines = 10;
inline constexpr int64_t kLineEveryMillis = 1000;
/// A player's requests on its own server topic (invitations, short ids) keep a pace of their own, as lines do.
inline constexpr int kBurstRequests = 10;
inline constexpr int64_t kRequestEveryMillis = 1000;
/// A sender hears of its refused lines at most this often, however many it sends.
inline constexpr int64_t kAnswerEveryMillis = 1000;
/// The answer's words, in the `msg` of the refusal that the sender hears on its admin topic.
inline constexpr std::string_view kTooLong = "line_too_long";
inline constexpr std::string_view kTooFast = "line_too_fast";

inline bool IsStake(std::string_view word) {
    for (const std::string_view stake : kQuickStartStakes) {
        if (word == stake) return true;
    }
    return false;
}

inline bool IsNumber(std::string_view text) {
    if (text.empty() || text.size() > 9) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

/// The topic's name after "<app>:", or none when it has another app id or a character of a filter or of a level.
inline bool NameOf(std::string_view appId, std::string_view topic, std::string_view& name) {
    if (topic.size() <= appId.size() || topic.size() > kLongestTopic || topic.substr(0, appId.size()) != appId ||
        topic[appId.size()] != ':') {
        return false;
    }
    name = topic.substr(appId.size() + 1);
    return name.find_first_of("#+/") == std::string_view::npos;
}

/// What the topic is for that player (a uuid); eNone for anything that is not one of its rooms.
inline RoomKind KindFor(std::string_view appId, std::string_view topic, std::string_view player) {
    std::string_view name;
    if (player.empty() || !NameOf(appId, topic, name)) return RoomKind::eNone;
    const size_t split = name.find(':');
    if (split == std::string_view::npos || name.find(':', split + 1) != std::string_view::npos) return RoomKind::eNone;
    const std::string_view first = name.substr(0, split), second = name.substr(split + 1);
    if (first == "hall") {
        return second == std::to_string(Rivals::kWarZone) ? RoomKind::eHall : RoomKind::eNone;
    }
    if (IsStake(first)) return IsNumber(second) ? RoomKind::eQuickStart : RoomKind::eNone;
    // The admin topics' word, like the others above, names no player.
    if (first == "Server" || first.empty() || second.empty() || first == second) return RoomKind::eNone;
    return first == player || second == player ? RoomKind::eTwosome : RoomKind::eNone;
}

/// Characters of UTF-8 text, as the chat window counts them: every byte that does not continue a character.
inline size_t CharacterCount(std::string_view text) {
    size_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

/// Whether a room named "<app>:<name>" is one of a prefix's, given without the app id: the prefix itself, or the
/// prefix, ":" and more. A stake's prefix may begin another's (1000 and 10000 gold), so the separator counts.
inline bool IsOfPrefix(std::string_view appId, std::string_view topic, std::string_view prefix) {
    std::string_view name;
    if (prefix.empty() || !NameOf(appId, topic, name) || name.substr(0, prefix.size()) != prefix) return false;
    return name.size() == prefix.size() || name[prefix.size()] == ':';
}

}  // namespace backend::chat_rules
