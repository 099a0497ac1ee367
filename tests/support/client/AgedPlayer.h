#pragma once

#include <cstdint>
#include <string>

#include "backend/core/Accounts.h"
#include "backend/store/Database.h"
#include "protocol/tcp/session/Person.pb.h"

/// Eight days since registration: a player past the first week.
constexpr int64_t kEightDaysMillis = 8 * int64_t{86'400'000};

/// Moves the account's registration back by `millis` and gives its record `chapter` stages cleared, on the server;
/// the game sees both at its next login.
inline void AgeOnServer(backend::Database& db, const std::string& uuid, int64_t millis, int chapter) {
    db.InTransaction([&] {
        db.Execute("UPDATE accounts SET registered_ms = registered_ms - ? WHERE uuid = ?", {millis, uuid});
        PlaneTcp::Person record = backend::Accounts::LoadRecord(db, uuid);
        record.mutable_stage()->set_chapter(chapter);
        backend::Accounts::SaveRecord(db, uuid, record);
    });
}
