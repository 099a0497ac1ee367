/*
 * Stores mails as serialized Email records in one table, keyed by player and mail id. The send
 * time has its own column, so that the list can be sorted without parsing the records. Every
 * statement after the table's creation is bound to the box's own uuid, which keeps one player's
 * calls off another's mail.
 */
#include "backend/ledger/Mailbox.h"

#include "backend/store/Database.h"
#include "protocol/common/Announcements.pb.h"

namespace backend {

Mailbox::Mailbox(Database& db, std::string uuid) : mDb_(db), mUuid_(std::move(uuid)) {
    // Its own table, so that the box needs nothing of the core's schema.
    mDb_.Execute(
        "CREATE TABLE IF NOT EXISTS mail (uuid TEXT NOT NULL, id TEXT NOT NULL, sent_ms INTEGER NOT NULL, "
        "record BLOB NOT NULL, PRIMARY KEY (uuid, id))");
}

void Mailbox::Send(const Email& mail) {
    Put(mail);
}

std::vector<Email> Mailbox::All() const {
    std::vector<Email> mails;
    // The id settles the order of mails sent in the same millisecond.
    mDb_.Query("SELECT record FROM mail WHERE uuid = ? ORDER BY sent_ms DESC, id", {mUuid_},
               [&](const Row& row) { mails.emplace_back().ParseFromString(row.Text(0)); });
    return mails;
}

bool Mailbox::Find(const std::string& id, Email& mail) const {
    // A record that does not parse gives false too, just like a missing one.
    const std::optional<std::string> record =
        mDb_.QueryText("SELECT record FROM mail WHERE uuid = ? AND id = ?", {mUuid_, id});
    return record && mail.ParseFromString(*record);
}

void Mailbox::Put(const Email& mail) {
    // Replaces the whole row, so a changed mail must be passed complete, with its start time,
    // which decides its place in the list.
    mDb_.Execute("INSERT OR REPLACE INTO mail (uuid, id, sent_ms, record) VALUES (?, ?, ?, ?)",
                 {mUuid_, mail.id(), static_cast<int64_t>(mail.starttime()), Blob{mail.SerializeAsString()}});
}

void Mailbox::Remove(const std::string& id) {
    mDb_.Execute("DELETE FROM mail WHERE uuid = ? AND id = ?", {mUuid_, id});
}

}  // namespace backend
