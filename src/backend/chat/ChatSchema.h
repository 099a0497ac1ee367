#pragma once

namespace backend {

/// The chat store, which the broker's plugin writes and the chat service reads: who is in which room (players by
/// uuid), the rooms' lines as their senders published them, and the short ids of rooms. The back end writes what the
/// world says in rooms into the history and the outbox, from which the plugin passes it on to the rooms' members.
inline constexpr const char* kChatSchema = R"(
PRAGMA journal_mode = WAL;
CREATE TABLE IF NOT EXISTS chat_members (
    topic TEXT NOT NULL,
    client TEXT NOT NULL,
    joined INTEGER NOT NULL,
    PRIMARY KEY (topic, client));
CREATE TABLE IF NOT EXISTS chat_lines (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    topic TEXT NOT NULL,
    sender TEXT NOT NULL,
    payload BLOB NOT NULL,
    created INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS chat_lines_by_topic ON chat_lines (topic, id);
CREATE TABLE IF NOT EXISTS chat_outbox (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    topic TEXT NOT NULL,
    payload BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS chat_short_ids (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    origin TEXT NOT NULL UNIQUE);
)";

}  // namespace backend
