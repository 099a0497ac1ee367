#pragma once

#include <optional>
#include <string>

class HomelandPlayer;

namespace backend {

class Database;

/// The home bases that the server keeps, one to a player, as the homeland record of the login carries them: the
/// layout, the boosters, the ladder score, the production run and the logs of raids made and suffered. A rival's base
/// is laid out when the rivals are seeded; the raider's attacks add to the player's defence log.
class HomeBases {
public:
    /// Nothing for a player whose base the server has never stored.
    static std::optional<HomelandPlayer> Load(Database& db, const std::string& uuid);
    static void Save(Database& db, const std::string& uuid, const HomelandPlayer& base);
};

}  // namespace backend
