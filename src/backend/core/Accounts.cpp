/*
 * Keeps players in the accounts table, whose row holds both the login facts and the serialized
 * Person. The two halves are written apart: Save touches the login facts and SaveRecord the
 * Person, so neither overwrites the other. Create joins them, inserting the row, filling the new
 * player's ledger and then storing the first record.
 */
#include "backend/core/Accounts.h"

#include "backend/ledger/Ledger.h"
#include "backend/ledger/NewPlayer.h"
#include "backend/store/Database.h"
#include "protocol/tcp/session/Person.pb.h"

namespace backend {
namespace {

// Select reads these columns by position, so a change of their order here needs the same change
// there.
constexpr const char* kColumns =
    "SELECT uuid, device, open_id, registered_ms, last_login_ms, sync_version, need_sync FROM accounts ";

std::optional<Account> Select(Database& db, const std::string& where, const std::string& value) {
    std::optional<Account> found;
    db.Query(std::string(kColumns) + where, {value}, [&](const Row& row) {
        found =
            Account{row.Text(0),    row.Text(1), row.Text(2), row.Int(3), row.Int(4), static_cast<uint32_t>(row.Int(5)),
                    row.Int(6) != 0};
    });
    return found;
}

}  // namespace

std::optional<Account> Accounts::ByDevice(Database& db, const std::string& device) {
    return Select(db, "WHERE device = ?", device);
}

std::optional<Account> Accounts::ByUuid(Database& db, const std::string& uuid) {
    return Select(db, "WHERE uuid = ?", uuid);
}

Account Accounts::Create(Database& db, const DataSets& tables, const std::string& uuid, const std::string& device,
                         const std::string& openId, int64_t nowMillis) {
    // Filled in the order of Account's fields: the one time given serves as both registration and
    // last login, the sync version starts at 1, and needSync is set.
    Account account{uuid, device, openId, nowMillis, nowMillis, 1, true};
    db.Execute(
        "INSERT INTO accounts (uuid, device, open_id, registered_ms, last_login_ms, sync_version, need_sync) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)",
        {account.uuid, device, openId, nowMillis, nowMillis, int64_t{account.syncVersion}, int64_t{1}});
    Ledger ledger(db, account.uuid, nowMillis, StaminaRulesOf(tables));
    PlaneTcp::Person record;
    SetUpNewPlayer(ledger, record, tables);
    // SaveRecord is an UPDATE, so it takes effect only because the row was inserted above.
    SaveRecord(db, account.uuid, record);
    return account;
}

// Device and registration time are not written, so changes to them in the struct are not stored.
void Accounts::Save(Database& db, const Account& account) {
    db.Execute("UPDATE accounts SET open_id = ?, last_login_ms = ?, sync_version = ?, need_sync = ? WHERE uuid = ?",
               {account.openId, account.lastLoginMillis, int64_t{account.syncVersion}, int64_t{account.needSync},
                account.uuid});
}

PlaneTcp::Person Accounts::LoadRecord(Database& db, const std::string& uuid) {
    PlaneTcp::Person person;
    const std::optional<std::string> bytes = db.QueryText("SELECT record FROM accounts WHERE uuid = ?", {uuid});
    // With no stored bytes the caller gets an empty Person; only bytes that fail to parse throw.
    if (bytes && !person.ParseFromString(*bytes)) throw std::runtime_error("a player's stored record is damaged");
    return person;
}

void Accounts::SaveRecord(Database& db, const std::string& uuid, const PlaneTcp::Person& person) {
    db.Execute("UPDATE accounts SET record = ? WHERE uuid = ?", {Blob{person.SerializeAsString()}, uuid});
}

}  // namespace backend
