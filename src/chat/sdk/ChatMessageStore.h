#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class MqttMsg;
struct sqlite3;
struct sqlite3_stmt;

namespace VelkChat::Utils {

/// One stored chat line.
struct VelkChatMessage {
    std::string Uuid;
    std::string TopicId;
    int32_t Type = 0;
    std::string Sender;
    std::string Content;
    /// Unix seconds, as the sender set it.
    int64_t SendAt = 0;

    std::string ToString() const;
};

/// The local history of chat lines, one row per message id, in the persistent data folder. Lines older than seven
/// days go when it opens. Database errors reach the caller as std::runtime_error. Main thread only.
class ChatMessageStore {
public:
    static constexpr int64_t kKeptSeconds = int64_t{7} * 24 * 60 * 60;

    /// Opens the store below that folder (the persistent data folder by default).
    explicit ChatMessageStore(const std::filesystem::path& folder = {});
    ~ChatMessageStore();
    ChatMessageStore(const ChatMessageStore&) = delete;
    ChatMessageStore& operator=(const ChatMessageStore&) = delete;

    int DeleteOverTimestamp(int64_t thresholdSeconds);
    /// Stores the line unless its id is stored already.
    void RecordMessage(const std::string& topicId, const MqttMsg& message);
    /// What is written from here to CommitBatch goes to the file as one transaction: a busy room's frame of lines
    /// costs one write of the log, not one for each. Reads see it at once. Does nothing while a batch is open.
    void BeginBatch();
    /// Ends the open batch, if there is one. Closing the store commits it too.
    void CommitBatch();
    std::optional<VelkChatMessage> GetByUuid(const std::string& uuid);
    void InsertMessage(const VelkChatMessage& row);
    void InsertManyMessage(const std::vector<VelkChatMessage>& rows);
    /// Newest first: skips `startIndex` rows and takes `endIndex - startIndex` (all when that is negative).
    std::vector<VelkChatMessage> GetLatestMessage(const std::string& topicId, int32_t startIndex, int32_t endIndex);
    /// Newest first: at most `maximum` rows (all when negative) sent between the two times, both included.
    std::vector<VelkChatMessage> GetMessageBetween(const std::string& topicId, int64_t start, int64_t end,
                                                   int32_t maximum);
    void Close();

private:
    sqlite3* _connection = nullptr;
    /// RecordMessage's statement, prepared at its first line.
    sqlite3_stmt* _recordLine = nullptr;
};

}  // namespace VelkChat::Utils
