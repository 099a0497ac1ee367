/*
 * Works out the running pass season from the clock alone, and keeps a player's kills and claims in
 * ledger counters. Kills and claims each carry the number of the season they were written in. A
 * reader that finds another number there reports nothing held, so no reset has to run when a
 * season ends. The next write then stamps the current number over the old values.
 */
#include "backend/ledger/PassSeason.h"

#include <algorithm>
#include <climits>

#include "backend/ledger/Ledger.h"
#include "data/table/DataSets.h"
#include "protocol/common/BattlePasses.pb.h"
#include "tables/SeasonPass.h"

namespace backend {
namespace {

constexpr int64_t kDayMillis = 86'400'000;
constexpr int64_t kSeasonMillis = 28 * kDayMillis;
/// Monday 1 January 2024, 00:00 UTC: the start of season 1.
constexpr int64_t kFirstSeasonMillis = 1'704'067'200'000;
constexpr int kLevelsPerSeason = 32;

// None of these names starts with "day." or "week.", so the ledger's roll-over leaves them alone.
constexpr std::string_view kSeasonCounter = "pass.season";
constexpr std::string_view kKillsCounter = "pass.kills";
constexpr std::string_view kClaimsSeasonCounter = "pass.claims.season";
constexpr std::string_view kFreeBitsCounter = "pass.claims.free";
constexpr std::string_view kPaidBitsCounter = "pass.claims.paid";
constexpr std::string_view kTokenCounter = "pass.token";

}  // namespace

PassSeason PassSeason::At(const DataSets& tables, int64_t nowMillis) {
    // A time before the first season counts as its start. Sixty days after it, 60 / 28 gives index
    // 2: season 3, from day 56 up to day 84.
    const int64_t index = std::max<int64_t>(nowMillis - kFirstSeasonMillis, 0) / kSeasonMillis;
    // At least one block, so that the remainder below never divides by zero. With 96 rows there
    // are three blocks, and index 3 uses block 0 again.
    const int blocks = std::max(tables.RowCount(tables::SeasonPass::kTable) / kLevelsPerSeason, 1);
    return {.number = static_cast<int32_t>(index + 1),
            .block = static_cast<int32_t>(index % blocks),
            .startMillis = kFirstSeasonMillis + index * kSeasonMillis,
            .endMillis = kFirstSeasonMillis + (index + 1) * kSeasonMillis};
}

int64_t PassKills(const Ledger& ledger, const PassSeason& season) {
    return ledger.Counter(kSeasonCounter) == season.number ? ledger.Counter(kKillsCounter) : 0;
}

void CountPassKills(Ledger& ledger, const PassSeason& season, int64_t kills) {
    // Must be read before the season number is written, or the last season's kills would pass for
    // this one's.
    const int64_t held = PassKills(ledger, season);
    ledger.SetCounter(kSeasonCounter, season.number);
    ledger.SetCounter(kKillsCounter, held + std::max<int64_t>(kills, 0));
}

PassClaims PassClaimsOf(const Ledger& ledger, const PassSeason& season) {
    // The kills have a season mark of their own, since either may be written first in a new
    // season.
    if (ledger.Counter(kClaimsSeasonCounter) != season.number) return {};
    return {.freeBits = static_cast<uint32_t>(ledger.Counter(kFreeBitsCounter)),
            .paidBits = static_cast<uint32_t>(ledger.Counter(kPaidBitsCounter)),
            .hasToken = ledger.Counter(kTokenCounter) != 0};
}

void SetPassClaims(Ledger& ledger, const PassSeason& season, const PassClaims& claims) {
    // The mark makes all three values below count as this season's, so they are always written
    // together.
    ledger.SetCounter(kClaimsSeasonCounter, season.number);
    ledger.SetCounter(kFreeBitsCounter, claims.freeBits);
    ledger.SetCounter(kPaidBitsCounter, claims.paidBits);
    ledger.SetCounter(kTokenCounter, claims.hasToken ? 1 : 0);
}

void PutPassProgress(const Ledger& ledger, const PassSeason& season, BattlePassData& progress) {
    const PassClaims claims = PassClaimsOf(ledger, season);
    // The cast keeps all 32 bits; with the highest one set, the field merely reads as negative.
    progress.set_normalrewardbits(static_cast<int32_t>(claims.freeBits));
    progress.set_tokenrewardbits(static_cast<int32_t>(claims.paidBits));
    progress.set_haspasstoken(claims.hasToken);
    if (claims.hasToken) progress.set_tokenseason(season.number);
    progress.set_normalseason(season.number);
    // Held at the field's maximum, as a larger count would not fit in 32 bits.
    progress.set_totalkillcount(static_cast<int32_t>(std::min<int64_t>(PassKills(ledger, season), INT32_MAX)));
}

}  // namespace backend
