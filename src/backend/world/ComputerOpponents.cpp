/*
 * Makes up players from a number alone, with nothing stored. The uuid carries the number, NumberOf
 * reads it back, and Card mixes it with a different salt for each drawn field, so that one field
 * does not follow from another. The draws also depend on table sizes and on the list of countries,
 * so a change to those changes the cards of existing opponents.
 */
#include "backend/world/ComputerOpponents.h"

#include <array>
#include <charconv>

#include "data/table/DataSets.h"
#include "protocol/common/Profile.pb.h"
#include "tables/Avatar.h"
#include "tables/Pilot.h"
#include "tables/Plane.h"

namespace backend {
namespace {

constexpr std::array<std::string_view, 12> kCountries = {"US", "GB", "DE", "FR", "JP", "KR",
                                                         "BR", "ES", "IT", "TR", "MX", "CA"};
constexpr int kHighestRank = 60;

/// The same number, the same draw; and neighbouring numbers draw far apart.
uint32_t Mix(uint32_t value, uint32_t salt) {
    // Multiplication binds before the xor, and unsigned overflow wraps, so the result is the same
    // on every machine.
    uint32_t x = value * 0x9E3779B1u ^ salt * 0x85EBCA77u;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    return x;
}

int Below(uint32_t draw, int bound) {
    // Gives 0 to bound - 1, and 0 for an empty table instead of a division by zero.
    return bound <= 0 ? 0 : static_cast<int>(draw % static_cast<uint32_t>(bound));
}

}  // namespace

std::string ComputerOpponents::Uuid(int number) {
    return "robot_" + std::to_string(number) + std::string(kMark);
}

std::optional<int> ComputerOpponents::NumberOf(std::string_view uuid) {
    const size_t first = uuid.find('_');
    if (first == std::string_view::npos) return std::nullopt;
    const std::string_view rest = uuid.substr(first + 1);
    const std::string_view part = rest.substr(0, rest.find('_'));
    int number = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
    // The whole part must be digits: "robot_17_dummuy" gives "17" and so 17, while "17x" stops
    // early and gives nothing.
    if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return number;
}

PlayerInformation ComputerOpponents::Card(const DataSets& tables, const std::string& uuid) {
    // A uuid without a number gets the card of opponent 0.
    const uint32_t number = static_cast<uint32_t>(NumberOf(uuid).value_or(0));
    PlayerInformation card;
    card.set_uuid(uuid);
    card.set_namestr("Player" + std::to_string(Mix(number, 1) % 1'000'000));
    card.set_iconindex(static_cast<uint32_t>(Below(Mix(number, 2), tables.RowCount(tables::Avatar::kTable))));
    card.set_countrycode(std::string(kCountries[Mix(number, 3) % kCountries.size()]));
    card.set_level(static_cast<uint32_t>(Below(Mix(number, 4), kHighestRank)));
    const int plane = Below(Mix(number, 5), tables.RowCount(tables::Plane::kTable));
    const int pilot = Below(Mix(number, 6), tables.RowCount(tables::Pilot::kTable));
    card.set_curplaneindex(static_cast<uint32_t>(plane));
    // Levels are listed by row, the first plane's and pilot's too.
    card.add_gettedplane(plane);
    // The rows before the chosen one are filled with level 1 so that its own level lands at its
    // index: plane 2 gives 1, 1 and then a level from 1 to 60.
    for (int row = 0; row <= plane; ++row) card.add_gettedplanelv(row == plane ? 1 + Below(Mix(number, 7), 60) : 1);
    card.set_curpilotindex(static_cast<uint32_t>(pilot));
    card.add_gettedpilot(pilot);
    for (int row = 0; row <= pilot; ++row) card.add_gettedpilotlv(row == pilot ? 1 + Below(Mix(number, 8), 40) : 1);
    card.set_sexindex(static_cast<uint32_t>(Below(Mix(number, 9), 3)));
    card.mutable_stage()->set_chapter(static_cast<uint32_t>(5 + Below(Mix(number, 10), 30)));
    return card;
}

}  // namespace backend
