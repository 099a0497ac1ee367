#pragma once

#include <string>

#include "backend/store/Database.h"
#include "backend/world/HomeBases.h"
#include "protocol/common/Homeland.pb.h"
#include "support/client/HomeBaseLayout.h"
#include "support/client/HostileClient.h"

/// A device whose player has come as far as the homeland, on a server whose store the test reads and changes: its
/// base as the server keeps it, and the targets that a raid list of earlier play offered it.
struct HomeRaider : HostileClient {
    HomeRaider(HostileServer& server, std::string device) : HostileClient(server, std::move(device)), server(server) {
        LogIn();
        server.EditRecord(uuid, [](PlaneTcp::Person& record) {
            record.mutable_stage()->set_chapter(backend::HomeBases::kHomelandStage);
        });
        // Stamped as the game stamps them, each request with a token of its own.
        utcMillis = [&server] { return server.now; };
    }

    HomelandPlayer Base() {
        backend::Database db(server.StoreFile());
        return backend::HomeBases::Load(db, uuid).value_or(HomelandPlayer{});
    }
    /// Three decks with a cannon each, at that ladder score, and a production run of 10,000 gold under way if asked.
    void SetBase(int score, bool running = false) {
        HomelandPlayer base = Base();
        base.set_rankscore(score);
        base.clear_platformarray();
        LayThreeDecks(base, /*guardians=*/false);
        if (running) {
            base.set_timestamp(server.now / 1000);
            base.set_endtimestamp(server.now / 1000 + int64_t{8} * 3600);
            base.mutable_totalofflinereward()->set_gold(10'000);
        }
        backend::Database db(server.StoreFile());
        backend::HomeBases::Save(db, uuid, base);
    }
    /// The target as a raid list of earlier play offered it.
    void Offer(const std::string& target) {
        backend::Database db(server.StoreFile());
        db.Execute("INSERT OR IGNORE INTO home_raid_offers (uuid, target) VALUES (?, ?)", {uuid, target});
    }

    HostileServer& server;
};
