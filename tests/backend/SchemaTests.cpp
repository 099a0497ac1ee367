// The store's tables as a server of this version makes them, over a store that an older one kept.

#include <doctest/doctest.h>

#include "backend/store/Database.h"
#include "backend/store/Schema.h"

using namespace backend;

TEST_CASE("a store kept before the held-out duels had their time gets the column, and keeps its rows") {
    Database db{{}};
    db.ExecuteScript(R"(
        CREATE TABLE pvp_held_out (
            room INTEGER NOT NULL,
            uuid TEXT NOT NULL,
            flown_down_ms INTEGER,
            PRIMARY KEY (room, uuid));
        INSERT INTO pvp_held_out (room, uuid, flown_down_ms) VALUES (7, 'a', 6000), (7, 'b', NULL);
    )");
    // Twice, as each start of the server does.
    CreateSchema(db);
    CreateSchema(db);
    CHECK(db.QueryInt("SELECT count(*) FROM pvp_held_out WHERE room = 7 AND since_ms = 0") == 2);
    CHECK(db.QueryInt("SELECT flown_down_ms FROM pvp_held_out WHERE uuid = 'a'") == 6000);
}
