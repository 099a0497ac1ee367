#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/table/Column.h"

class DataSets;

namespace backend {

struct Call;

/// How far one wave of any mode can go. The server holds the tables but not the formations that the waves place, so
/// a wave's kills, coins and experience gems are bounded by these reaches, each well above what the fullest wave gives:
/// the campaign's waves give a player some 5 to 10 kills, 15 coins and 5 gems each, and a boss wave its 50 coins a
/// boss.
inline constexpr int64_t kMostKillsPerWave = 150;
inline constexpr int64_t kMostBossesPerWave = 8;
inline constexpr int64_t kMostCoinsPerWave = 600;
inline constexpr int64_t kMostGemsPerWave = 150;
/// The percentage that bonuses of planes, pilots, talents and a battle's skills can raise a battle's gold to.
inline constexpr int kMostCoinRate = 300;

/// What a battle's entry and the tables say it can give: the mode's waves, the most that a coin of its waves is worth,
/// and the purchases that its shops can sell.
struct BattleReach {
    /// Named in the log when a report is cut.
    std::string_view mode;
    /// The waves that the battle has, or that the run can have flown by now.
    int waves = 0;
    /// The most that one coin of its waves is worth.
    int64_t coinValue = 0;
    /// Each shop opening's slots, summed over the openings of the waves flown.
    int purchases = 0;
    /// The gold that those purchases can bring beside the coins, which the battle reports with them.
    int64_t shopGold = 0;
};

/// What a battle reports, which `Bound` cuts to its reach.
struct BattleReport {
    int64_t coins = 0;
    int waves = 0;
    int monsters = 0;
    int bosses = 0;
    int gems = 0;
    int purchases = 0;
};

/// Cuts each figure of the report to what the battle can give: the waves to the battle's, and the kills, coins and
/// gems to what the waves flown and the one under way can hold. Negative figures are none. Logs a warning that names
/// each figure cut.
BattleReport Bound(const Call& call, const BattleReach& reach, BattleReport report);

/// The most that one coin of these rows of a wave table is worth: the row's gold, and one more for the spread.
int64_t CoinValueOf(const DataSets& tables, TableId waves, const std::vector<int>& rows, Column<int> gold);

/// The slots of a battle shop's row that a player can buy once at each opening.
int SlotsOf(const DataSets& tables, TableId shop, int row);
/// The most gold that one opening of a battle shop's row can sell.
int64_t ShopGoldOf(const DataSets& tables, TableId shop, int row);

}  // namespace backend
