/*
 * Keeps chat lines in a SQLite file and reads them back by uuid, by position from the newest, or
 * by time. Opening the store creates the file and table where needed and drops rows past the kept
 * age; closing it commits an open batch first. Received lines go through RecordMessage, which
 * holds one prepared statement for the store's life, while the other queries build a short-lived
 * Statement each. BeginBatch and CommitBatch put the writes between them into one transaction on
 * the shared connection. SQLite failures surface as std::runtime_error, except in Close, which
 * logs a failed commit.
 */
#include "chat/sdk/ChatMessageStore.h"

#include <sqlite3.h>

#include <fstream>
#include <stdexcept>

#include "chat/sdk/ChatUtils.h"
#include "chat/sdk/DkvLogger.h"
#include "engine/core/runtime/Engine.h"
#include "protocol/chat/ChatMqttProto.pb.h"

namespace VelkChat::Utils {
namespace {

// The primary key is what makes a repeated uuid detectable: a plain INSERT fails on it and INSERT
// OR IGNORE skips it. An existing table is left as it is, so a column added here would not reach a
// file made earlier.
constexpr const char* kTable = R"(CREATE TABLE IF NOT EXISTS VelkChatMessage (
    Uuid varchar PRIMARY KEY NOT NULL,
    TopicId varchar,
    Type integer,
    Sender varchar,
    Content varchar,
    SendAt bigint))";
// This order is a contract: Statement::Row reads the columns by these positions, and InsertRow and
// RecordMessage bind their values in the same order.
constexpr const char* kColumns = "Uuid, TopicId, Type, Sender, Content, SendAt";

/// One prepared statement, with its values bound by position: nothing of a message ever becomes SQL text.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) : mDb_(db) {
        if (!db) throw std::runtime_error("the chat history is closed");
        // Fail may throw from the constructor, and then the destructor does not run; nothing
        // leaks, because a failed prepare leaves the statement null.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &mStatement_, nullptr) != SQLITE_OK) Fail();
    }
    ~Statement() { sqlite3_finalize(mStatement_); }

    Statement& Bind(const std::string& text) {
        // SQLite counts parameters from 1, so the counter starts at 0 and is raised before use.
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before
        // Step.
        Check(sqlite3_bind_text(mStatement_, ++mNext_, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int64_t value) {
        Check(sqlite3_bind_int64(mStatement_, ++mNext_, value));
        return *this;
    }
    /// True while a row stands.
    bool Step() {
        // A statement that returns no rows, such as an INSERT, does all its work in one Step and
        // yields false.
        const int result = sqlite3_step(mStatement_);
        if (result == SQLITE_ROW) return true;
        if (result != SQLITE_DONE) Fail();
        return false;
    }
    std::string Text(int column) const {
        const auto* text = sqlite3_column_text(mStatement_, column);
        // A NULL column reads as an empty string. The byte count is asked for after the text, so
        // that it measures the UTF-8 form, and it keeps text that contains a zero byte whole.
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  static_cast<size_t>(sqlite3_column_bytes(mStatement_, column)))
                    : std::string();
    }
    int64_t Int(int column) const { return sqlite3_column_int64(mStatement_, column); }
    VelkChatMessage Row() const { return {Text(0), Text(1), static_cast<int32_t>(Int(2)), Text(3), Text(4), Int(5)}; }

private:
    void Check(int result) {
        if (result != SQLITE_OK) Fail();
    }
    [[noreturn]] void Fail() { throw std::runtime_error(std::string("chat history: ") + sqlite3_errmsg(mDb_)); }

    sqlite3* mDb_;
    sqlite3_stmt* mStatement_ = nullptr;
    int mNext_ = 0;
};

void Execute(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return;
    // Copied before the free, because the exception needs the text after SQLite's buffer is gone.
    const std::string text = error ? error : "unknown";
    sqlite3_free(error);
    throw std::runtime_error("chat history: " + text);
}

std::vector<VelkChatMessage> Rows(Statement& statement) {
    std::vector<VelkChatMessage> rows;
    while (statement.Step()) rows.push_back(statement.Row());
    return rows;
}

/// `verb` is "INSERT" or "INSERT OR IGNORE".
void InsertRow(sqlite3* db, const char* verb, const VelkChatMessage& row) {
    // The verb is joined into the SQL as it is, so it must be a constant and never outside text.
    Statement statement(db, std::string(verb) + " INTO VelkChatMessage (" + kColumns + ") VALUES (?, ?, ?, ?, ?, ?)");
    statement.Bind(row.Uuid)
        .Bind(row.TopicId)
        .Bind(static_cast<int64_t>(row.Type))
        .Bind(row.Sender)
        .Bind(row.Content)
        .Bind(row.SendAt)
        .Step();
}

// Null for an unknown type, which makes ToString print the number instead.
const char* TypeName(int32_t type) {
    switch (type) {
        case MqttMsg::Types::Chat:
            return "Chat";
        case MqttMsg::Types::InputStart:
            return "InputStart";
        case MqttMsg::Types::InputEnd:
            return "InputEnd";
        case MqttMsg::Types::Announcement:
            return "Announcement";
        default:
            return nullptr;
    }
}

}  // namespace

std::string VelkChatMessage::ToString() const {
    const char* type = TypeName(Type);
    return fmt::format("[VelkChatMessage:Uuid={0}, TopicId={1}, Type={2},  Sender={3}, Content={4},SendAt={5}]", Uuid,
                       TopicId, type ? std::string(type) : std::to_string(Type), Sender, Content, SendAt);
}

ChatMessageStore::ChatMessageStore(const std::filesystem::path& folder) {
    const std::filesystem::path root = folder.empty() ? engine::Engine::Current().DataFolder() : folder;
    const std::filesystem::path path = root / "Chat" / "MessageHistory_v1.db";
    // SQLite can create the file but not its folders, so these must exist before the open.
    if (!std::filesystem::exists(path)) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).flush();
    }
    if (sqlite3_open_v2(path.c_str(), &_connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle, which holds the error text, so the text is taken
        // before Close releases it. Close is called here because a constructor that throws does
        // not run the destructor.
        const std::string error = _connection ? sqlite3_errmsg(_connection) : "out of memory";
        Close();
        throw std::runtime_error("chat history: " + error);
    }
    // The history is a copy of what the chat service keeps: a line that a power cut, or a crash in the frame that
    // received it, takes comes back with the room's next catch-up. So lines are written ahead of the file, where
    // they stay whole through a crash, a frame's lines together, and no line waits for the disk.
    Execute(_connection, "PRAGMA journal_mode=WAL");
    Execute(_connection, "PRAGMA synchronous=NORMAL");
    Execute(_connection, kTable);
    // The division brings the clock to seconds, the unit of SendAt: a stamp of 1700000000000
    // becomes 1700000000, and kKeptSeconds is taken off that.
    const int64_t threshold = ChatUtils::GetTimeStamp() / 1000 - kKeptSeconds;
    const int deleted = DeleteOverTimestamp(threshold);
    DkvLogger::D("dkv:delete before 7 days message size: " + std::to_string(deleted));
}

ChatMessageStore::~ChatMessageStore() {
    Close();
}

int ChatMessageStore::DeleteOverTimestamp(int64_t thresholdSeconds) {
    // The comparison is strict, so a row exactly at the threshold stays.
    Statement statement(_connection, "DELETE FROM VelkChatMessage WHERE SendAt < ?");
    statement.Bind(thresholdSeconds).Step();
    // Counts the rows of the latest completed change on this connection, so it must be read before
    // any other write.
    return sqlite3_changes(_connection);
}

void ChatMessageStore::RecordMessage(const std::string& topicId, const MqttMsg& message) {
    // A busy room brings many lines a frame: its statement is prepared once. A line already kept, by its uuid, stays
    // as it is.
    if (!_connection) throw std::runtime_error("the chat history is closed");
    if (!_recordLine) {
        const std::string sql =
            std::string("INSERT OR IGNORE INTO VelkChatMessage (") + kColumns + ") VALUES (?, ?, ?, ?, ?, ?)";
        if (sqlite3_prepare_v3(_connection, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &_recordLine, nullptr) !=
            SQLITE_OK) {
            throw std::runtime_error(std::string("chat history: ") + sqlite3_errmsg(_connection));
        }
    }
    const auto text = [&](int column, const std::string& value) {
        // SQLITE_STATIC means that SQLite keeps only a pointer. That works because the caller's
        // strings outlive the step below and are unbound before the method returns.
        return sqlite3_bind_text(_recordLine, column, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    };
    // Stops at the first bind that fails. The step is then skipped, but the reset and clearing
    // below still run, leaving the statement ready for the next line.
    const bool bound = text(1, message.messageuuid()) == SQLITE_OK && text(2, topicId) == SQLITE_OK &&
                       sqlite3_bind_int64(_recordLine, 3, message.type()) == SQLITE_OK &&
                       text(4, message.sender()) == SQLITE_OK && text(5, message.content()) == SQLITE_OK &&
                       sqlite3_bind_int64(_recordLine, 6, message.sendat()) == SQLITE_OK;
    const int result = bound ? sqlite3_step(_recordLine) : SQLITE_ERROR;
    // The values are the caller's: none stays bound past the call.
    sqlite3_reset(_recordLine);
    // A reset alone keeps the bound values, so they are cleared separately.
    sqlite3_clear_bindings(_recordLine);
    // A line skipped as a duplicate also ends in SQLITE_DONE, so it raises nothing.
    if (result != SQLITE_DONE) throw std::runtime_error(std::string("chat history: ") + sqlite3_errmsg(_connection));
}

std::optional<VelkChatMessage> ChatMessageStore::GetByUuid(const std::string& uuid) {
    Statement statement(_connection, std::string("SELECT ") + kColumns + " FROM VelkChatMessage WHERE Uuid = ?");
    statement.Bind(uuid);
    // The uuid is the primary key, so there is one row at most and a single step decides.
    if (!statement.Step()) return std::nullopt;
    return statement.Row();
}

void ChatMessageStore::InsertMessage(const VelkChatMessage& row) {
    // Unlike RecordMessage, this throws when the uuid is already stored.
    InsertRow(_connection, "INSERT", row);
}

void ChatMessageStore::InsertManyMessage(const std::vector<VelkChatMessage>& rows) {
    // A savepoint, so that the rows go all or none inside an open batch as well as alone.
    Execute(_connection, "SAVEPOINT many");
    try {
        for (const VelkChatMessage& row : rows) InsertMessage(row);
    } catch (...) {
        // ROLLBACK TO undoes the rows but leaves the savepoint open, so RELEASE must follow. If
        // the third of three rows repeats a uuid, the first two are undone as well and the caller
        // gets the exception, while earlier writes of an open batch stay.
        Execute(_connection, "ROLLBACK TO many");
        Execute(_connection, "RELEASE many");
        throw;
    }
    Execute(_connection, "RELEASE many");
}

void ChatMessageStore::BeginBatch() {
    if (!_connection) throw std::runtime_error("the chat history is closed");
    // A nonzero autocommit means that no transaction is open. A second BeginBatch therefore does
    // nothing, and one CommitBatch ends both.
    if (sqlite3_get_autocommit(_connection) != 0) Execute(_connection, "BEGIN");
}

void ChatMessageStore::CommitBatch() {
    if (!_connection || sqlite3_get_autocommit(_connection) != 0) return;
    try {
        Execute(_connection, "COMMIT");
    } catch (...) {
        // The batch's lines are only missing from the history; the next batch must not join a broken one.
        if (sqlite3_get_autocommit(_connection) == 0) sqlite3_exec(_connection, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::vector<VelkChatMessage> ChatMessageStore::GetLatestMessage(const std::string& topicId, int32_t startIndex,
                                                                int32_t endIndex) {
    Statement statement(
        _connection, std::string("SELECT ") + kColumns +
                         " FROM VelkChatMessage WHERE TopicId = ? ORDER BY SendAt DESC, rowid DESC LIMIT ? OFFSET ?");
    // The range is half open and counts from the newest row as 0: 20 and 50 give LIMIT 30 OFFSET
    // 20, which is rows 20 to 49. Equal indexes give nothing. SQLite takes a negative LIMIT as no
    // limit, so endIndex must not be below startIndex. Rows with the same SendAt come latest
    // inserted first. Widening to 64 bits keeps the subtraction from overflowing.
    statement.Bind(topicId).Bind(static_cast<int64_t>(endIndex) - startIndex).Bind(static_cast<int64_t>(startIndex));
    return Rows(statement);
}

std::vector<VelkChatMessage> ChatMessageStore::GetMessageBetween(const std::string& topicId, int64_t start, int64_t end,
                                                                 int32_t maximum) {
    Statement statement(_connection,
                        std::string("SELECT ") + kColumns +
                            " FROM VelkChatMessage WHERE TopicId = ? AND SendAt >= ? AND SendAt <= ? ORDER BY SendAt "
                            "DESC, rowid DESC LIMIT ?");
    // Both ends of the time range are included. When more rows fit than the maximum, the newest
    // are kept, and they come newest first.
    statement.Bind(topicId).Bind(start).Bind(end).Bind(static_cast<int64_t>(maximum));
    return Rows(statement);
}

void ChatMessageStore::Close() {
    // Finalizing null does nothing, so Close may run more than once, as it does when the
    // destructor follows an earlier call.
    sqlite3_finalize(_recordLine);
    _recordLine = nullptr;
    if (!_connection) return;
    try {
        // The exception stops here because Close also runs from the destructor, where one that
        // escaped would end the program.
        CommitBatch();
    } catch (const std::exception& failure) {
        DkvLogger::D(failure.what());
    }
    sqlite3_close_v2(_connection);
    // Once this is null, new statements, RecordMessage and BeginBatch report the history as
    // closed, instead of using a released handle.
    _connection = nullptr;
}

}  // namespace VelkChat::Utils
