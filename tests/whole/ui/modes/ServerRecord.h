#pragma once

#include <doctest/doctest.h>

#include <filesystem>
#include <string>

#include "app/LocalServer.h"
#include "backend/Backend.h"
#include "backend/calendar/Calendar.h"
#include "backend/core/Accounts.h"
#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/scene/Scenes.h"
#include "game/Facets.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/client/ServerStore.h"

// What the game's own server holds of the one player of a test, read and funded straight in its store.

/// The test's player, who logged in last: the rivals are on the server too.
inline std::string PlayerOnServer(backend::Database& db) {
    std::string uuid;
    db.Query("SELECT uuid FROM accounts ORDER BY last_login_ms DESC LIMIT 1", {},
             [&](const backend::Row& row) { uuid = row.Text(0); });
    REQUIRE_FALSE(uuid.empty());
    return uuid;
}

/// A named number that the server keeps of the player.
inline int64_t CounterOnServer(const std::string& name) {
    backend::Database db(ServerStore());
    int64_t value = 0;
    db.Query("SELECT value FROM counters WHERE uuid = ? AND name = ?", {PlayerOnServer(db), name},
             [&](const backend::Row& row) { value = row.Int(0); });
    return value;
}

/// The endless runs that the server has opened for the player.
inline int64_t RunsOnServer() {
    return CounterOnServer("endless.runs");
}

/// Gives the player gems on the server and in the running game alike, as a purchase would.
inline void GiveGemsOnServer(int gems) {
    backend::Database db(ServerStore());
    const std::string uuid = PlayerOnServer(db);
    db.InTransaction([&] {
        backend::Ledger ledger(db, uuid, Engine::Current().Options().clock->UtcMillis());
        ledger.Grant(backend::Holding::eDiamond, 0, gems);
    });
    Running<Wallet>().SetDiamondValue(Running<Wallet>().DiamondCount() + gems);
}

/// The furthest stage on the server, as the game has it: a relaunch's login brings it back.
inline void FrontierOnServer() {
    backend::Database db(ServerStore());
    const std::string uuid = PlayerOnServer(db);
    db.InTransaction([&] {
        PlaneTcp::Person record = backend::Accounts::LoadRecord(db, uuid);
        record.mutable_stage()->set_chapter(static_cast<uint32_t>(Running<PlayerProgress>().mAchieveStage_));
        backend::Accounts::SaveRecord(db, uuid, record);
    });
}

/// The expedition runs, and the server has seen the player fight the boss of that difficulty in it, as a settled boss
/// battle leaves it: the box may be opened once the game has uploaded the run with its boss beaten.
inline void BossFoughtOnServer(int difficulty) {
    backend::Backend& server = engine::Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server();
    if (!server.Events().RunOf("Expedition", {.nowMillis = server.Now()})) server.StartEventNow("Expedition");
    const auto period = server.Events().RunOf("Expedition", {.nowMillis = server.Now()});
    REQUIRE(period);
    backend::Database db(ServerStore());
    const std::string uuid = PlayerOnServer(db);
    db.InTransaction([&] {
        backend::Ledger ledger(db, uuid, server.Now());
        ledger.SetCounter("expedition.period", period->startMillis);
        ledger.SetCounter("expedition.period.bosses", int64_t{1} << difficulty);
    });
}
