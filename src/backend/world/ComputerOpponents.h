#pragma once

#include <optional>
#include <string>
#include <string_view>

class DataSets;
class PlayerInformation;

namespace backend {

/// The computer's opponents: players that no one owns, named by a uuid that holds "_dummuy", as "robot_17_dummuy".
/// The client builds their bases itself, from the number after the first underscore and their score, so the server
/// answers a query of such a base with an empty success; their cards are made up here from the same number, so the
/// same opponent always shows the same card.
class ComputerOpponents {
public:
    static constexpr std::string_view kMark = "_dummuy";

    static bool IsComputer(std::string_view uuid) { return uuid.find(kMark) != std::string_view::npos; }
    /// The uuid of opponent `number`, of the form the client reads.
    static std::string Uuid(int number);
    /// The number that the client reads in the uuid, or nothing when there is none.
    static std::optional<int> NumberOf(std::string_view uuid);
    /// A card for the opponent: a name, an avatar, a country, a rank, a plane and a pilot, all from its number.
    static PlayerInformation Card(const DataSets& tables, const std::string& uuid);
};

}  // namespace backend
