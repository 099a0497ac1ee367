#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace PlaneTcp {
class Person;
}

class DataSets;

namespace backend {

class Database;

/// A player as the store knows them. The device token of the connection owns the account: nothing else can reach it.
struct Account {
    std::string uuid;
    std::string device;
    std::string openId;
    int64_t registeredMillis = 0;
    /// The login before this one's, Unix ms.
    int64_t lastLoginMillis = 0;
    uint32_t syncVersion = 1;
    /// The client is to upload its record once, for a new account.
    bool needSync = true;
};

class Accounts {
public:
    static std::optional<Account> ByDevice(Database& db, const std::string& device);
    static std::optional<Account> ByUuid(Database& db, const std::string& uuid);
    /// A new player, with what the game gives at its start.
    static Account Create(Database& db, const DataSets& tables, const std::string& uuid, const std::string& device,
                          const std::string& openId, int64_t nowMillis);
    static void Save(Database& db, const Account& account);

    /// The stored record, for all that the ledger does not hold itself.
    static PlaneTcp::Person LoadRecord(Database& db, const std::string& uuid);
    static void SaveRecord(Database& db, const std::string& uuid, const PlaneTcp::Person& person);
};

}  // namespace backend
