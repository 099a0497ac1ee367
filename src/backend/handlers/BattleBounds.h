#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/table/Column.h"

class DataSets;

namespace backend {

struct Call;

/// The percentage that a campaign battle's coins are paid at, at the most, for this player: 100, and the gold bonuses
/// that the player's own holdings give as the game adds them up, reckoned from the ledger and the record. They are the
/// planes' bonuses that their levels reached (those for the whole fleet, and the best plane's own, with the innate
/// skill that a plane brings into its battle), the best pilot's, and those that the worn pieces and their suits carry,
/// whatever their tier. The talents and the skills picked in battle add no gold.
int64_t MostCoinRate(const Call& call);

/// The most that one wave gives: kills, boss kills, coins (as a count, each at its wave's value) and experience gems.
/// The server holds the tables but not the formations that the waves place, so each mode's pace is a reach measured
/// against honest play, well above what its fullest wave gives.
struct WavePace {
    int64_t kills = 0;
    int64_t bosses = 0;
    int64_t coins = 0;
    int64_t gems = 0;
};

/// A campaign wave. Honest battles of the first stages give 6 to 10 kills a wave, some 35 coins a wave at the wave's
/// value (a boss's fifty among them), at most a boss and 5 experience gems: each reach is four times the fullest wave
/// or more, for the revives, the skills that drop coins and the drones that a long boss fight brings.
inline constexpr WavePace kCampaignPace{.kills = 40, .bosses = 8, .coins = 150, .gems = 15};
/// A stage on a scroll map is flown as one long wave, the whole map. The fullest honest run of one, the supply chase
/// flown whole, gave 51 kills with its boss and some 200 coins: each reach is four times that or more.
inline constexpr WavePace kScrollMapPace{.kills = 200, .bosses = 8, .coins = 800, .gems = 60};

/// What a battle's entry and the tables say it can give: the mode's waves, the most that a coin of its waves is worth,
/// and the purchases that its shops can sell.
struct BattleReach {
    /// Named in the log when a report is cut.
    std::string_view mode;
    /// The waves that the battle has, or that the run can have flown by now.
    int waves = 0;
    /// The most that one coin of its waves is worth.
    int64_t coinValue = 0;
    /// Where known, the rounds of the waves flown and of the one under way, summed (a defend wave comes round several
    /// times, each with a formation of its own): the kills and gems are then bounded round by round.
    int64_t waveRounds = 0;
    /// Where known, the value of a coin of each of those rounds, summed: the coins are then bounded round by round at
    /// each wave's own value, and `coinValue` is not used.
    int64_t waveCoinValues = 0;
    /// The most that one wave gives.
    WavePace pace;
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
/// The rounds of these rows of a wave table, and the value of a coin of each round, summed over the rows.
struct WaveRounds {
    int64_t rounds = 0;
    int64_t coinValues = 0;
};
WaveRounds RoundsOf(const DataSets& tables, TableId waves, const std::vector<int>& rows, Column<int> gold,
                    Column<int> rounds);

/// The dearest gold of a wave that a player whose furthest stage is `furthestStage` can have flown. The game values a
/// coin by the gold of the wave under way, and where a stage's waves name none, as a scroll map's do not, by that of
/// the last wave that it flew, of any mode, since it started: a wave of the campaign's stages up to the furthest, of
/// the first battle, or of a mode or activity that is open there.
int64_t MostWaveGold(const DataSets& tables, int furthestStage);
/// The most that one coin of an activity's battle is worth, where the game scales the wave's gold by a hundredth for
/// each stage that the player reached (its kills' and its alchemy's coins, and bullets turned to gold) or each rank
/// (the coins that hits drop), and values at a stage each the coins of a wave whose gold comes to none. `ownGold` is
/// the stage's own value of a coin, where it sets one (else 0), which then stands for all of those but the coins that
/// hits drop; and one more for the spread.
int64_t ActivityCoinValue(int64_t waveGold, int64_t ownGold, int furthestStage, int rank);

/// The slots of a battle shop's row that a player can buy once at each opening.
int SlotsOf(const DataSets& tables, TableId shop, int row);
/// The most gold that one opening of a battle shop's row can sell.
int64_t ShopGoldOf(const DataSets& tables, TableId shop, int row);

}  // namespace backend
