#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "backend/store/Database.h"

namespace backend {

/// What the chat service reads of the chat store that the broker's plugin keeps: rooms, their members and their lines.
/// Safe on any thread.
class ChatRooms {
public:
    struct Member {
        std::string client;
        int64_t joinedMillis = 0;
    };
    struct Line {
        int64_t id = 0;
        std::string topic;
        std::string sender;
        /// The encoded line as its sender published it.
        std::string payload;
        int64_t createdMillis = 0;
    };

    ChatRooms(const std::filesystem::path& store, std::string appId);

    int Count(const std::string& topic);
    bool IsMember(const std::string& topic, const std::string& uuid);
    std::vector<Member> Members(const std::string& topic);
    /// Rooms with members whose name starts with the prefix, the oldest first, with their member counts.
    std::vector<std::pair<std::string, int>> WithPrefix(const std::string& prefix, int limit);
    /// The oldest room of the prefix that has fewer than `limit` members, or a new one: the prefix, ":" and a number.
    std::pair<std::string, int> Available(const std::string& prefix, int limit);
    /// Counted from the newest: skips `start` lines and takes `end - start`, given oldest first.
    std::vector<Line> Latest(const std::string& topic, int start, int end);
    /// At most `limit` of the lines whose send time (seconds) lies between the two, newest first.
    std::vector<Line> Between(const std::string& topic, int64_t start, int64_t end, int limit);
    /// A line that the world posts in a room: in its history, as the plugin records a published one, and live to
    /// its members once the broker passes it on (while it runs).
    void AddLine(const std::string& topic, const std::string& sender, const std::string& payload,
                 int64_t createdMillis);
    /// Whether the player is connected: every client of the chat stays on its admin topic.
    bool IsOnline(const std::string& uuid);
    /// Whether the player is in a room named `<app>:<name>:` and more, such as a quick-start room of one stake.
    bool IsInRoomOf(const std::string& uuid, const std::string& name);

private:
    bool IsAdminTopic(const std::string& topic) const;

    std::mutex mLock_;
    Database mDb_;
    std::string mAppId_;
};

}  // namespace backend
