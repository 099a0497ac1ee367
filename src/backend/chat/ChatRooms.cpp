/*
 * Answers questions about rooms, members and lines from the chat store's tables, and posts the
 * world's own lines there. A room exists only through the rows of its members, and a topic's
 * prefix tells its app and kind. Each method that queries the database holds `mLock_` while it
 * does; Available and IsOnline build on those methods and must not hold it, since the mutex is not
 * recursive.
 */
#include "backend/chat/ChatRooms.h"

#include "backend/chat/ChatSchema.h"
#include "protocol/chat/ChatMqttProto.pb.h"

namespace backend {
namespace {

// The most entries that a list here returns, whatever limit the caller gives.
constexpr int kMaxListed = 1000;

/// Compares the start of the name with the prefix as text, where LIKE would read "%" and "_" in it.
constexpr const char* kHasPrefix = "substr(topic, 1, length(?)) = ?";

}  // namespace

ChatRooms::ChatRooms(const std::filesystem::path& store, std::string appId) : mDb_(store), mAppId_(std::move(appId)) {
    mDb_.ExecuteScript(kChatSchema);
}

bool ChatRooms::IsInRoomOf(const std::string& uuid, const std::string& name) {
    const std::lock_guard lock(mLock_);
    // The closing colon keeps longer names out: "app:Poker:" does not match "app:Poker2:1". It is
    // bound twice below, once for its length and once for the comparison.
    const std::string prefix = mAppId_ + ":" + name + ":";
    return mDb_
        .QueryInt(std::string("SELECT 1 FROM chat_members WHERE client = ? AND ") + kHasPrefix + " LIMIT 1",
                  {uuid, prefix, prefix})
        .has_value();
}

// These topics belong to one player each; IsOnline counts their members, and WithPrefix leaves
// them out of its lists.
bool ChatRooms::IsAdminTopic(const std::string& topic) const {
    return topic.starts_with(mAppId_ + ":Server:");
}

int ChatRooms::Count(const std::string& topic) {
    const std::lock_guard lock(mLock_);
    return static_cast<int>(mDb_.QueryInt("SELECT count(*) FROM chat_members WHERE topic = ?", {topic}).value_or(0));
}

bool ChatRooms::IsMember(const std::string& topic, const std::string& uuid) {
    const std::lock_guard lock(mLock_);
    return mDb_.QueryInt("SELECT 1 FROM chat_members WHERE topic = ? AND client = ?", {topic, uuid}).has_value();
}

std::vector<ChatRooms::Member> ChatRooms::Members(const std::string& topic) {
    const std::lock_guard lock(mLock_);
    std::vector<Member> members;
    // The client breaks ties between equal join times, so the order stays the same from call to
    // call.
    mDb_.Query("SELECT client, joined FROM chat_members WHERE topic = ? ORDER BY joined, client LIMIT ?",
               {topic, int64_t{kMaxListed}}, [&](const Row& row) { members.push_back({row.Text(0), row.Int(1)}); });
    return members;
}

std::vector<std::pair<std::string, int>> ChatRooms::WithPrefix(const std::string& prefix, int limit) {
    const std::lock_guard lock(mLock_);
    std::vector<std::pair<std::string, int>> rooms;
    mDb_.Query(std::string("SELECT topic, count(*) FROM chat_members WHERE ") + kHasPrefix +
                   " GROUP BY topic ORDER BY min(joined), topic",
               {prefix, prefix}, [&](const Row& row) {
                   const std::string topic = row.Text(0);
                   // The limit is applied here and not in the query, so that admin topics do not
                   // use it up. A negative limit is taken as 0 and gives no rooms.
                   if (IsAdminTopic(topic) || static_cast<int>(rooms.size()) >= std::clamp(limit, 0, kMaxListed)) {
                       return;
                   }
                   rooms.emplace_back(topic, static_cast<int>(row.Int(1)));
               });
    return rooms;
}

std::pair<std::string, int> ChatRooms::Available(const std::string& prefix, int limit) {
    // Only the rooms that this names, not those of a longer prefix that begins alike.
    for (const auto& [topic, count] : WithPrefix(prefix + ":", kMaxListed)) {
        if (count < limit) return {topic, count};
    }
    // Takes the lowest number without members: with rooms 1 and 3 full, it gives 2. Nothing is
    // written, so the number stays free until somebody joins.
    for (int number = 1;; ++number) {
        const std::string topic = prefix + ":" + std::to_string(number);
        if (Count(topic) == 0) return {topic, 0};
    }
}

// With ids 1 to 100, a start of 10 and an end of 30 skip 100 to 91 and return 71 to 90. An end at
// or below the start gives nothing.
std::vector<ChatRooms::Line> ChatRooms::Latest(const std::string& topic, int start, int end) {
    const std::lock_guard lock(mLock_);
    std::vector<Line> lines;
    mDb_.Query(
        "SELECT id, topic, sender, payload, created FROM chat_lines WHERE topic = ? ORDER BY id DESC "
        "LIMIT ? OFFSET ?",
        {topic, int64_t{std::clamp(end - start, 0, kMaxListed)}, int64_t{std::max(start, 0)}}, [&](const Row& row) {
            // Rows come newest first; putting each in front turns them oldest first.
            lines.insert(lines.begin(), {row.Int(0), row.Text(1), row.Text(2), row.Text(3), row.Int(4)});
        });
    return lines;
}

void ChatRooms::AddLine(const std::string& topic, const std::string& sender, const std::string& payload,
                        int64_t createdMillis) {
    const std::lock_guard lock(mLock_);
    // Both rows are written or neither, so a line in the history is also queued for the broker to
    // pass on.
    mDb_.InTransaction([&] {
        mDb_.Execute("INSERT INTO chat_lines (topic, sender, payload, created) VALUES (?, ?, ?, ?)",
                     {topic, sender, Blob{payload}, createdMillis});
        mDb_.Execute("INSERT INTO chat_outbox (topic, payload) VALUES (?, ?)", {topic, Blob{payload}});
    });
}

std::vector<ChatRooms::Line> ChatRooms::Between(const std::string& topic, int64_t start, int64_t end, int limit) {
    const std::lock_guard lock(mLock_);
    std::vector<Line> lines;
    // A negative limit means the full 1000, while 0 gives no lines.
    const size_t most = limit < 0 ? kMaxListed : static_cast<size_t>(std::min(limit, kMaxListed));
    mDb_.Query("SELECT id, topic, sender, payload, created FROM chat_lines WHERE topic = ? ORDER BY id DESC", {topic},
               [&](const Row& row) {
                   if (lines.size() >= most) return;
                   MqttMsg line;
                   const std::string payload = row.Text(3);
                   // The send time is inside the encoded payload, so the query cannot filter on it
                   // and each line is decoded here. Both bounds are included, and a payload that
                   // does not decode is left out.
                   if (!line.ParseFromString(payload) || line.sendat() < start || line.sendat() > end) return;
                   lines.push_back({row.Int(0), row.Text(1), row.Text(2), payload, row.Int(4)});
               });
    return lines;
}

bool ChatRooms::IsOnline(const std::string& uuid) {
    return Count(mAppId_ + ":Server:" + uuid) > 0;
}

}  // namespace backend
