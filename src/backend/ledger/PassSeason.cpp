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

constexpr std::string_view kSeasonCounter = "pass.season";
constexpr std::string_view kKillsCounter = "pass.kills";

}  // namespace

PassSeason PassSeason::At(const DataSets& tables, int64_t nowMillis) {
    const int64_t index = std::max<int64_t>(nowMillis - kFirstSeasonMillis, 0) / kSeasonMillis;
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
    const int64_t held = PassKills(ledger, season);
    ledger.SetCounter(kSeasonCounter, season.number);
    ledger.SetCounter(kKillsCounter, held + std::max<int64_t>(kills, 0));
}

void PutPassProgress(const Ledger& ledger, const PassSeason& season, BattlePassData& progress) {
    if (progress.normalseason() != season.number) {
        progress.set_normalrewardbits(0);
        progress.set_tokenrewardbits(0);
        progress.set_haspasstoken(false);
    }
    progress.set_normalseason(season.number);
    progress.set_totalkillcount(static_cast<int32_t>(std::min<int64_t>(PassKills(ledger, season), INT32_MAX)));
}

}  // namespace backend
