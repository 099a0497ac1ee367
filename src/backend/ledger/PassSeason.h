#pragma once

#include <cstdint>

class DataSets;
class BattlePassData;

namespace backend {

class Ledger;

/// A season of the kill-count pass. The server runs one season after another, each four weeks long from a Monday's
/// midnight (UTC), and every season uses the next block of 32 levels of the pass table.
struct PassSeason {
    int32_t number = 0;
    /// Which block of 32 rows of the pass table the season's levels are.
    int32_t block = 0;
    int64_t startMillis = 0;
    int64_t endMillis = 0;

    static PassSeason At(const DataSets& tables, int64_t nowMillis);
    PassSeason Next(const DataSets& tables) const { return At(tables, endMillis); }
};

/// The kills counted for the pass in this season; a new season starts from none.
int64_t PassKills(const Ledger& ledger, const PassSeason& season);
/// Counts the kills of a settled battle into the season.
void CountPassKills(Ledger& ledger, const PassSeason& season, int64_t kills);
/// What the player holds of the season as the server keeps it: the claimed levels of both tracks and the pass
/// (the paid track). All start afresh in a new season.
struct PassClaims {
    uint32_t freeBits = 0;
    uint32_t paidBits = 0;
    bool hasToken = false;
};
PassClaims PassClaimsOf(const Ledger& ledger, const PassSeason& season);
void SetPassClaims(Ledger& ledger, const PassSeason& season, const PassClaims& claims);
/// The player's progress as the login record gives it: the server's season and count. The claimed levels and the
/// token are kept from the stored record while its season runs, and start afresh in a new season.
void PutPassProgress(const Ledger& ledger, const PassSeason& season, BattlePassData& progress);

}  // namespace backend
