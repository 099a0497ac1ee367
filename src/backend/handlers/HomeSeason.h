#pragma once

#include <cstdint>
#include <string>

class HomelandPlayer;

namespace PlaneTcp {
class Person;
}

namespace backend {

class Database;
struct Call;

/// The home base's season as the server keeps it: the pass of the running season (its score, the claims of both
/// tracks and whether it is bought), the ladder's rewards, the fort chest and the season's "homeland" board.
namespace home_season {

/// The ledger counter of a season's pass score.
std::string PassScoreCounter(int32_t season);
/// The running pass's season number, which names its board; 0 while none runs.
int32_t CurrentSeason(Call& call);
/// Adds to the running pass's score and gives the new score; 0 while none runs.
int32_t AddPassScore(Call& call, int32_t points);

/// Writes a player's ladder score to the season's board: the latest score, not the best, since trophies fall. A write
/// without a card keeps the card that the board holds.
void WriteBoard(Database& db, const std::string& uuid, int64_t score, int32_t season, const std::string& card = {});

/// What the homeland record that login and the refresh send carries of the season: the running passes, the player's
/// pass state, the ladder's claims and the end of the bought pass.
void PutSeason(Call& call, HomelandPlayer& record);
/// The fort chest's prices as login sends them: today's gold price and the openings left to the gem chest's double.
void PutCannonBox(Call& call, PlaneTcp::Person& person);

}  // namespace home_season
}  // namespace backend
