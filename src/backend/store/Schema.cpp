/*
 * Lays out the tables of the back end's store with one script of CREATE IF NOT EXISTS statements,
 * so that it can run again on a store that already has them: a table that is there keeps its rows
 * and its columns. Many of the player tables hang on accounts by uuid, and the other duel tables
 * hang on pvp_rooms by room, so the parent row has to be written first while the connection
 * enforces foreign keys, as Database sets it to. A column that joins an existing table needs a
 * step of its own after the script, because IF NOT EXISTS looks at the table's name alone.
 */
#include "backend/store/Schema.h"

#include "backend/store/Database.h"

namespace backend {

// Much of what the store promises sits in the keys. The unique device gives a device one account
// at most; holdings keeps one amount for each uuid, kind and id, so a plain second INSERT of the
// same three fails. In store_sale_keys two accounts may use the same key, but within one account a
// key names one order. The receipts and sale keys have no foreign key, so they can be written for
// a uuid that has no account row. No transaction is opened here: if a statement fails, the tables
// made before it stay unless the caller has one open, and another run carries on from them.
void CreateSchema(Database& db) {
    // store_receipts: the pretend store's sales, by order text; items is the deciphered payload, NULL when it did
    // not read. store_sale_keys: the key that the store made for a sale before it asked, so that the same sale asked
    // again gets the same order.
    // pvp_rooms, pvp_members: the rooms of friendly duels; a member who left keeps the last state that it wrote, which
    // the other still reads to see how the duel ended. pvp_entries: who paid the stake of a room's duel.
    // record: the player's Person as last composed or uploaded, for all that the ledger does not hold itself.
    db.ExecuteScript(R"(
        CREATE TABLE IF NOT EXISTS accounts (
            uuid TEXT PRIMARY KEY,
            device TEXT NOT NULL UNIQUE,
            open_id TEXT NOT NULL DEFAULT '',
            registered_ms INTEGER NOT NULL,
            last_login_ms INTEGER NOT NULL,
            sync_version INTEGER NOT NULL DEFAULT 1,
            need_sync INTEGER NOT NULL DEFAULT 1,
            day_over_ms INTEGER NOT NULL DEFAULT 0,
            week_over_ms INTEGER NOT NULL DEFAULT 0,
            record BLOB NOT NULL DEFAULT x'');
        CREATE TABLE IF NOT EXISTS holdings (
            uuid TEXT NOT NULL REFERENCES accounts(uuid),
            kind INTEGER NOT NULL,
            id INTEGER NOT NULL,
            amount INTEGER NOT NULL,
            PRIMARY KEY (uuid, kind, id));
        CREATE TABLE IF NOT EXISTS counters (
            uuid TEXT NOT NULL REFERENCES accounts(uuid),
            name TEXT NOT NULL,
            value INTEGER NOT NULL,
            PRIMARY KEY (uuid, name));
        CREATE TABLE IF NOT EXISTS replies (
            uuid TEXT NOT NULL REFERENCES accounts(uuid),
            handler INTEGER NOT NULL,
            identity TEXT NOT NULL,
            status INTEGER NOT NULL,
            reply BLOB NOT NULL,
            PRIMARY KEY (uuid, handler, identity));
        -- The handshakes of the last day, by the digest of their wrapped session key, so that none is taken twice.
        CREATE TABLE IF NOT EXISTS handshakes (
            digest BLOB PRIMARY KEY,
            seen INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS handshakes_by_time ON handshakes (seen);
        CREATE TABLE IF NOT EXISTS http_sessions (
            uuid TEXT PRIMARY KEY REFERENCES accounts(uuid),
            digest TEXT NOT NULL UNIQUE,
            issued_ms INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS home_bases (
            uuid TEXT PRIMARY KEY REFERENCES accounts(uuid),
            record BLOB NOT NULL);
        -- The raids and revenges that a player has opened and not yet reported: started is Unix ms, and names the
        -- battle in its report; avenged is the time of the raid that a revenge answers, -1 for a raid.
        CREATE TABLE IF NOT EXISTS home_raids (
            attacker TEXT NOT NULL REFERENCES accounts(uuid),
            started INTEGER NOT NULL,
            target TEXT NOT NULL,
            avenged INTEGER NOT NULL,
            settled INTEGER NOT NULL,
            PRIMARY KEY (attacker, started));
        CREATE INDEX IF NOT EXISTS home_raids_by_target ON home_raids (target, settled);
        -- What a player owns of the homeland, on a deck or in store: platforms, cannons and boss planes.
        CREATE TABLE IF NOT EXISTS home_stocks (
            uuid TEXT PRIMARY KEY REFERENCES accounts(uuid),
            record BLOB NOT NULL);
        CREATE TABLE IF NOT EXISTS lucky_boards (
            uuid TEXT PRIMARY KEY REFERENCES accounts(uuid),
            run INTEGER NOT NULL,
            record BLOB NOT NULL);
        CREATE TABLE IF NOT EXISTS rivals (
            uuid TEXT PRIMARY KEY REFERENCES accounts(uuid),
            number INTEGER NOT NULL UNIQUE);
        CREATE TABLE IF NOT EXISTS countries (
            uuid TEXT PRIMARY KEY REFERENCES accounts(uuid),
            code TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS rankings (
            board TEXT NOT NULL,
            uid TEXT NOT NULL,
            score INTEGER NOT NULL,
            timer INTEGER NOT NULL,
            user_info TEXT NOT NULL,
            PRIMARY KEY (board, uid));
        CREATE TABLE IF NOT EXISTS store_receipts (
            order_text TEXT PRIMARY KEY,
            uuid TEXT NOT NULL,
            pay_id INTEGER NOT NULL,
            payload TEXT NOT NULL,
            items BLOB,
            sold_ms INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS store_sale_keys (
            uuid TEXT NOT NULL,
            sale_key TEXT NOT NULL,
            order_text TEXT NOT NULL,
            PRIMARY KEY (uuid, sale_key));
        CREATE TABLE IF NOT EXISTS pvp_rooms (
            id INTEGER PRIMARY KEY,
            cost_type INTEGER NOT NULL,
            created_ms INTEGER NOT NULL,
            winner TEXT NOT NULL DEFAULT '');
        CREATE TABLE IF NOT EXISTS pvp_members (
            room INTEGER NOT NULL REFERENCES pvp_rooms(id),
            uuid TEXT NOT NULL,
            joined INTEGER NOT NULL,
            present INTEGER NOT NULL,
            info TEXT NOT NULL DEFAULT '',
            PRIMARY KEY (room, uuid));
        CREATE TABLE IF NOT EXISTS pvp_entries (
            room INTEGER NOT NULL REFERENCES pvp_rooms(id),
            uuid TEXT NOT NULL,
            PRIMARY KEY (room, uuid));
        -- When each member of a duel last wrote a state, and was first down, as the server saw it.
        CREATE TABLE IF NOT EXISTS pvp_duel_states (
            room INTEGER NOT NULL REFERENCES pvp_rooms(id),
            uuid TEXT NOT NULL,
            last_ms INTEGER NOT NULL,
            down_ms INTEGER NOT NULL,
            PRIMARY KEY (room, uuid));
        -- The duels that both lost at one wave, while the judge has not flown both flights: when each member's plane
        -- went down in its own flight, in ms from the battle's start (0 never, -1 not flown), NULL until it settles;
        -- and when the second loss made the duel one that both lost, on the server's clock.
        CREATE TABLE IF NOT EXISTS pvp_held_out (
            room INTEGER NOT NULL REFERENCES pvp_rooms(id),
            uuid TEXT NOT NULL,
            flown_down_ms INTEGER,
            since_ms INTEGER NOT NULL DEFAULT 0,
            PRIMARY KEY (room, uuid));
        -- The targets that a player's last raid list offered, and what each raid took from its victim's production,
        -- which a revenge gives back.
        CREATE TABLE IF NOT EXISTS home_raid_offers (
            uuid TEXT NOT NULL,
            target TEXT NOT NULL,
            PRIMARY KEY (uuid, target));
        CREATE TABLE IF NOT EXISTS home_raid_takings (
            victim TEXT NOT NULL,
            raider TEXT NOT NULL,
            raided_s INTEGER NOT NULL,
            taken BLOB NOT NULL,
            PRIMARY KEY (victim, raider, raided_s));
        -- Each player's battles that the judge will fly, one a mode: what the server held of the battle at its
        -- entry (a serialized battle case), and the requests that it served in the battle since.
        CREATE TABLE IF NOT EXISTS judged_battles (
            uuid TEXT NOT NULL,
            battle TEXT NOT NULL,
            entered_ms INTEGER NOT NULL,
            flight BLOB NOT NULL,
            PRIMARY KEY (uuid, battle));
    )");
    // A store kept before the held-out duels had their time: its rows are long past any settlement, and count from 0.
    if (!db.QueryInt("SELECT 1 FROM pragma_table_info('pvp_held_out') WHERE name = 'since_ms'")) {
        // The query lists the table's columns and gives 1 when since_ms is among them, so a table
        // that the script has just made skips this step. Without the check a second run would
        // throw, as SQLite refuses to add a column whose name is taken. It must come after the
        // script, which makes sure that the table exists. SQLite adds a NOT NULL column only with
        // a default that is not NULL, and the rows already there read as that default, 0. Keep the
        // type and default the same as in the CREATE TABLE above, or old and new stores would
        // drift apart.
        db.Execute("ALTER TABLE pvp_held_out ADD COLUMN since_ms INTEGER NOT NULL DEFAULT 0");
    }
}

}  // namespace backend
