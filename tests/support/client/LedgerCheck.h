#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class HLBossPlaneItem;
class HLCannonItem;
class HLPlatformItem;
class LocalServer;

namespace PlaneTcp {
class Person;
}

/// What the server's ledger and record must mirror of a player, so that a login from an empty save folder gives it all
/// back.
struct PlayerMirror {
    int64_t gold = 0;
    int64_t gems = 0;
    int64_t stamina = 0;
    /// Goods key to count.
    std::map<uint32_t, int64_t> bag;
    /// Item id and suit to count.
    std::map<std::pair<uint32_t, uint32_t>, int64_t> equipment;
    /// Slot to item id.
    std::map<uint32_t, uint32_t> worn;
    /// Crystal item id to count, of the loose ones.
    std::map<uint32_t, int64_t> crystals;
    /// Position times 10 plus socket, of the open sockets, to the crystal's item id or 0.
    std::map<uint32_t, uint32_t> sockets;
    /// Row to level, of those owned.
    std::map<int, int> planes;
    std::map<int, int> pilots;
    /// Talent to level, of those learnt.
    std::map<int, int> talents;
    /// Item id to count, of the homeland's platforms, cannons and guardians owned.
    std::map<uint32_t, int64_t> homeUnits;
    /// Item id to level, of the platforms and guardians owned; a cannon's level is in its id.
    std::map<uint32_t, int64_t> homeLevels;
    /// Kind to count, of the battle's boxes that lie in the mail because the slots were full.
    std::map<int, int> mailedBoxes;
    int rank = 0;
    /// The furthest stage.
    int stage = 0;

    /// The running game's own.
    static PlayerMirror OfGame();
    /// What a login record gives.
    static PlayerMirror OfPerson(const PlaneTcp::Person& person);

    // Counts a homeland unit of either record, when it is owned.
    void AddHomeUnit(const HLPlatformItem& platform);
    void AddHomeUnit(const HLCannonItem& cannon);
    void AddHomeUnit(const HLBossPlaneItem& boss);

    /// One line for each thing that differs, naming it and both values.
    std::vector<std::string> Differences(const PlayerMirror& server) const;
};

/// The check that every journey can end with: logs in to the game server as the device of that token, with nothing
/// of the game's own, and lists what the server's record says otherwise than the running game.
std::vector<std::string> CheckLedgerMirrorsGame(int port, const std::string& publicKey, const std::string& deviceToken,
                                                std::function<void()> pump = {});
/// The same against the game's own server, as the device that the game's settings name.
std::vector<std::string> CheckLedgerMirrorsGame(LocalServer& server);
/// The same against the server that the game started for itself; throws when it runs none.
std::vector<std::string> CheckLedgerMirrorsGame();
/// The record that a login from an empty save folder gets from the server that the game started for itself, as the
/// device that the game's settings name; none when the login fails. Throws when the game runs no server.
std::optional<PlaneTcp::Person> FreshLoginRecord();
