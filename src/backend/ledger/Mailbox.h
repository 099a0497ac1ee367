#pragma once

#include <string>
#include <vector>

class Email;

namespace backend {

class Database;

/// One player's mail, newest first. A mail keeps its own marks of being read and claimed; claiming grants its
/// attachment through the ledger, in the request's transaction.
class Mailbox {
public:
    Mailbox(Database& db, std::string uuid);

    /// Delivers a mail; one of the same id replaces it.
    void Send(const Email& mail);
    std::vector<Email> All() const;
    /// False for a mail that the player does not have.
    bool Find(const std::string& id, Email& mail) const;
    void Put(const Email& mail);
    void Remove(const std::string& id);

private:
    Database& mDb_;
    std::string mUuid_;
};

}  // namespace backend
