/*
 * Exercises the parts of the chat that need no broker: the text helpers, the logger, the
 * main-thread queue and the SQLite history. The history tests take their folder from a TestEngine
 * and build their row times from its start constant, so ages come out the same on each run. What a
 * store reports about itself is set against CommittedRows, which opens the same file through a
 * second connection and so cannot see an open batch.
 */
#include <doctest/doctest.h>
#include <sqlite3.h>

#include <fstream>

#include "chat/sdk/ChatMessageStore.h"
#include "chat/sdk/ChatUtils.h"
#include "chat/sdk/DkvLogger.h"
#include "chat/sdk/MainThreadCall.h"
#include "protocol/chat/ChatMqttProto.pb.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace {

using VelkChat::ChatUtils;
using VelkChat::Utils::ChatMessageStore;
using VelkChat::Utils::VelkChatMessage;

// Row times are whole seconds, while the engine's constant is in milliseconds. The week-old test
// sits exactly on the age limit, so this has to follow the engine's start and not the real clock.
constexpr int64_t kNow = TestEngine::kStartUtcMillis / 1000;

// The room is no part of the message; the tests hand it to RecordMessage separately.
MqttMsg Line(const std::string& uuid, int64_t sendAt, const std::string& content = "x") {
    MqttMsg line;
    line.set_messageuuid(uuid);
    line.set_sendat(sendAt);
    line.set_content(content);
    line.set_sender("bob");
    return line;
}

/// The rows of the history as another connection to its file reads them: what has been committed.
int CommittedRows(const std::filesystem::path& folder) {
    sqlite3* db = nullptr;
    const std::string path = (folder / "Chat" / "MessageHistory_v1.db").string();
    // Opened read-only, a missing file fails here instead of being created empty and counted as
    // zero rows.
    REQUIRE(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    REQUIRE(sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM VelkChatMessage", -1, &count, nullptr) == SQLITE_OK);
    // COUNT(*) yields one row even for an empty table, so no row here means an error.
    REQUIRE(sqlite3_step(count) == SQLITE_ROW);
    const int rows = sqlite3_column_int(count, 0);
    // The statement goes first: sqlite3_close refuses a connection that still has one open.
    sqlite3_finalize(count);
    sqlite3_close(db);
    return rows;
}

std::vector<std::string> Uuids(const std::vector<VelkChatMessage>& rows) {
    std::vector<std::string> uuids;
    for (const auto& row : rows) uuids.push_back(row.Uuid);
    return uuids;
}

}  // namespace

TEST_CASE("a two-person room is named the same from both ends, in byte order") {
    // "a" with "B" gives "B:a" because 'B' (0x42) sorts before 'a' (0x61); a comparison that
    // ignored case would give "a:B". Equal names are both kept.
    const struct {
        const char* first;
        const char* second;
        const char* room;
    } cases[] = {{"b", "a", "a:b"}, {"a", "b", "a:b"}, {"a", "B", "B:a"}, {"x", "x", "x:x"}};
    for (const auto& row : cases) CHECK(ChatUtils::GenerateTopicId(row.first, row.second) == row.room);
}

TEST_CASE("a file's digest ignores its final line breaks, and ids are fresh 8-4-4-4-12 texts") {
    TempFolder folder;
    const auto bare = folder.Write("a.txt", "words");
    // Two breaks of different kinds follow the word, so cutting off a single one would not make
    // the digests equal.
    const auto broken = folder.Write("b.txt", "words\r\n\n");
    CHECK(ChatUtils::GetDataMD5(bare) == ChatUtils::GetDataMD5(broken));
    CHECK(ChatUtils::GetDataMD5(bare) == "89759e1284e2479b991d2669de104942");

    const std::string id = ChatUtils::UUID();
    REQUIRE(id.size() == 36);
    // The groups end at 8, 8+1+4 = 13, 18 and 23; with the last twelve digits that makes 36.
    for (const size_t dash : {8, 13, 18, 23}) CHECK(id[dash] == '-');
    CHECK(std::ranges::none_of(id, [](char c) { return std::isupper(static_cast<unsigned char>(c)); }));
    CHECK(ChatUtils::UUID() != id);
}

TEST_CASE("the chat's log writes from its level up, with its tag") {
    std::vector<std::pair<VelkChat::DkvLogType, std::string>> lines;
    // The sink holds a reference to the local vector, so it must be taken out before this test
    // ends.
    VelkChat::DkvLogger::SetLogger(
        [&](VelkChat::DkvLogType level, const std::string& line) { lines.emplace_back(level, line); });
    VelkChat::DkvLogger::SetLogLevel(VelkChat::DkvLogType::Warning);
    VelkChat::DkvLogger::D("debug");
    VelkChat::DkvLogger::W("warning");
    VelkChat::DkvLogger::E("error");
    // Level and sink are shared by the whole process. They are put back before the REQUIRE,
    // because a failing one leaves the test at once.
    VelkChat::DkvLogger::SetLogLevel(VelkChat::DkvLogType::Debug);
    VelkChat::DkvLogger::SetLogger({});
    REQUIRE(lines.size() == 2);
    CHECK(lines[0].second == "dkv: warning");
    CHECK(lines[1].first == VelkChat::DkvLogType::Error);
}

TEST_CASE("the main-thread queue runs nothing inside the call, and what a call adds in the same drain") {
    TestEngine game;
    game.Start();
    const auto queue = VelkChat::MainThreadCall::GetInstance();
    std::vector<int> ran;
    queue->SafeCallback([&] {
        ran.push_back(1);
        VelkChat::MainThreadCall::AddCall([&] { ran.push_back(2); });
    });
    queue->SafeCallback<int, std::string>([&](const int& number, const std::string&) { ran.push_back(number); }, 3, "");
    // An empty action must not break the drain: the call that pushes 2 is queued behind it and
    // still has to run.
    queue->SafeCallback(VelkChat::MainThreadCall::Action());
    CHECK(ran.empty());
    game.Step();
    // The first call appends its own at the end of the queue, behind 3, which gives 1, 3, 2 within
    // one step.
    CHECK(ran == std::vector<int>{1, 3, 2});

    queue->GetNode().Destroy();
    game.Step();
    CHECK_FALSE(VelkChat::MainThreadCall::GetInstance());
    CHECK(VelkChat::MainThreadCall::LoadNewInstance());
}

TEST_CASE("the chat history drops week-old lines when it opens, and keeps each line once") {
    TestEngine game;
    const std::filesystem::path folder = game->DataFolder();
    {
        ChatMessageStore store(folder);
        CHECK(std::filesystem::exists(folder / "Chat" / "MessageHistory_v1.db"));
        // Exactly kKeptSeconds old is still kept; the next line, one second older, is not.
        store.RecordMessage("hall", Line("kept", kNow - ChatMessageStore::kKeptSeconds));
        store.RecordMessage("hall", Line("dropped", kNow - ChatMessageStore::kKeptSeconds - 1));
        // Recording a known uuid again is silently ignored, even for another room, and the first
        // row stays. InsertMessage throws on the same clash.
        store.RecordMessage("other", Line("kept", kNow, "again"));
        CHECK_THROWS_AS(store.InsertMessage({"kept", "hall", 0, "bob", "x", kNow}), std::runtime_error);
        const std::optional<VelkChatMessage> row = store.GetByUuid("kept");
        REQUIRE(row);
        CHECK(row->TopicId == "hall");
        CHECK(row->Content == "x");
    }
    ChatMessageStore reopened(folder);
    CHECK(reopened.GetByUuid("kept"));
    CHECK_FALSE(reopened.GetByUuid("dropped"));
}

TEST_CASE("the chat history reads a room's latest lines by index and by time, newest first") {
    TestEngine game;
    ChatMessageStore store(game->DataFolder());
    std::vector<VelkChatMessage> rows;
    // m0 lies at kNow - 120 and m119 at kNow - 1, one line per second. The row of the other room
    // is newer than them all, so a query that forgot the room would return it first.
    for (int i = 0; i < 120; ++i) rows.push_back({"m" + std::to_string(i), "hall", 0, "bob", "x", kNow - 120 + i});
    rows.push_back({"elsewhere", "other", 0, "bob", "x", kNow});
    store.InsertManyMessage(rows);

    const struct {
        int start;
        int end;
        size_t count;
        const char* newest;
    } windows[] = {{0, 50, 50, "m119"}, {50, 100, 50, "m69"}, {100, 150, 20, "m19"}, {10, 10, 0, ""}};
    for (const auto& window : windows) {
        const auto got = store.GetLatestMessage("hall", window.start, window.end);
        CHECK(got.size() == window.count);
        if (!got.empty()) CHECK(got.front().Uuid == window.newest);
    }
    // Both time bounds are inclusive: kNow - 30 to kNow - 1 covers m90 to m119, 30 lines. The
    // limit keeps the newest, and -1 lifts it.
    CHECK(Uuids(store.GetMessageBetween("hall", kNow - 30, kNow - 1, 10)).front() == "m119");
    CHECK(store.GetMessageBetween("hall", kNow - 30, kNow - 1, 10).size() == 10);
    CHECK(store.GetMessageBetween("hall", kNow - 30, kNow - 1, -1).size() == 30);
    CHECK(Uuids(store.GetMessageBetween("hall", kNow - 120, kNow - 120, 5)) == std::vector<std::string>{"m0"});
}

TEST_CASE("a batch of lines is read at once and reaches the file whole at its commit or at the closing") {
    TestEngine game;
    const std::filesystem::path folder = game->DataFolder();
    {
        ChatMessageStore store(folder);
        store.BeginBatch();
        store.RecordMessage("hall", Line("a", kNow));
        // A second begin does not nest: the single commit below writes both lines.
        store.BeginBatch();
        store.RecordMessage("hall", Line("b", kNow));
        // Both lines carry the same second, so the one recorded later counts as newer.
        CHECK(Uuids(store.GetLatestMessage("hall", 0, 10)) == std::vector<std::string>{"b", "a"});
        CHECK(CommittedRows(folder) == 0);
        // Many rows go all or none inside a batch too, and a refused one takes nothing of the batch with it.
        CHECK_THROWS_AS(
            store.InsertManyMessage({{"c", "hall", 0, "bob", "x", kNow}, {"a", "hall", 0, "bob", "x", kNow}}),
            std::runtime_error);
        CHECK_FALSE(store.GetByUuid("c"));
        store.CommitBatch();
        CHECK(CommittedRows(folder) == 2);
        // A commit with no batch open does nothing.
        store.CommitBatch();

        store.BeginBatch();
        store.RecordMessage("hall", Line("d", kNow));
    }
    CHECK(CommittedRows(folder) == 3);
    ChatMessageStore reopened(folder);
    CHECK(reopened.GetByUuid("d"));
}
