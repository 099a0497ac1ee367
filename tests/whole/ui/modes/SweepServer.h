#pragma once

#include <functional>
#include <vector>

#include "backend/core/Accounts.h"
#include "game/session/Calendar.h"
#include "protocol/common/Modes.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/player/Journey.h"
#include "whole/ui/modes/ServerRecord.h"

// The sweeps as the game's own server keeps them, for the tests of the sweep windows.

/// Changes the player's record and ledger on the server, as earlier play would have.
inline void OnServer(const std::function<void(backend::Ledger&, PlaneTcp::Person&)>& edit) {
    backend::Database db(ServerStore());
    const std::string uuid = PlayerOnServer(db);
    db.InTransaction([&] {
        backend::Ledger ledger(db, uuid, Engine::Current().Options().clock->UtcMillis());
        PlaneTcp::Person record = backend::Accounts::LoadRecord(db, uuid);
        edit(ledger, record);
        backend::Accounts::SaveRecord(db, uuid, record);
    });
}

/// Time passes on the server and on the game's synchronised clock alike.
inline void Later(Journey& game, int seconds) {
    game.Clock().Advance(std::chrono::seconds(seconds));
    Manager<Calendar>().mSyncTime_ += static_cast<uint64_t>(seconds) * 1000;
}

inline std::vector<AllSweepData> SweepsOnServer() {
    backend::Database db(ServerStore());
    const PlaneTcp::Person record = backend::Accounts::LoadRecord(db, PlayerOnServer(db));
    return {record.allsweepdata().begin(), record.allsweepdata().end()};
}
