#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class DataSets;

namespace backend {

class Database;
struct ServerKeys;

/// One seeded rival as the world holds it: who they are and how far they have come.
struct Rival {
    /// From 0, in order of strength: rival 0 is the strongest.
    int number = 0;
    std::string uuid;
    /// At most 15 characters, of letters and digits.
    std::string name;
    /// Upper case, as a flag's file names it.
    std::string country;
    int power = 0;
};

/// The other players of a new world. On the first start of a store, `Seed` makes `kCount` rivals from a seed: each an
/// account that no device owns, with a name, an avatar, a country, a rank, planes, pilots, worn equipment, talents,
/// stages cleared, a home base laid out from the homeland tables, and a score on every board (power, endless, world
/// boss, proving ground, illegal zone, boss rush, the first stages, homeland, and the PvP score on the record). Every
/// ninth rival ties the one above on all boards. The same seed makes the same rivals, uuids included.
///
/// A rival is an account like any other for what reads players (cards, bases, boards); what acts for a player (the
/// handlers, HTTP writes) needs that player's device or session, which no rival has.
class Rivals {
public:
    static constexpr int kCount = 150;
    /// The war zone of every player, as login gives it, and of the rivals' boards and the world's room.
    static constexpr int kWarZone = 1;

    /// Does nothing when the store has its rivals already. `keys` encipher the cards on the boards, as the client's
    /// are.
    static void Seed(Database& db, const DataSets& tables, const ServerKeys& keys, uint64_t seed, int64_t nowMillis);

    static bool IsRival(Database& db, const std::string& uuid);
    /// All of them, strongest first.
    static std::vector<Rival> All(Database& db);
    static std::optional<Rival> ByNumber(Database& db, int number);
};

/// The country of a player's card: a rival's own, or what a player's last login said.
class Countries {
public:
    static void Set(Database& db, const std::string& uuid, const std::string& code);
    /// Empty when nothing is known.
    static std::string Of(Database& db, const std::string& uuid);
};

}  // namespace backend
