#pragma once

#include <memory>
#include <vector>

class BaseEquipmentData;
class BaseItemData;
class ItemData;

/// What the settlement of a battle pays, and the list in which the settlement window shows it. The window keeps
/// the figures for its count-ups; everything here is granted at once, so that a player who skips or leaves early
/// loses nothing.
namespace settlement {

/// The rank experience as it stood before the battle, which the window counts up from.
struct RankStart {
    /// Waves passed: the wave counter less 2, not clamped.
    int maxWave = 0;
    int willGetExp = 0;
    int curExp = 0;
    /// The rank as shown, from 1.
    int rankLevel = 1;
    int rankExp = 0;
};

/// The list as the player reads it, and what it granted.
struct Goods {
    /// The experience gems, which are turned into gold later; not granted.
    std::shared_ptr<ItemData> expGems;
    std::vector<std::shared_ptr<BaseItemData>> items;
    std::vector<std::shared_ptr<BaseEquipmentData>> equipment;
    bool grantedGoods = false;
};

/// The battle's coins with the player's bonuses, doubled on the day's first campaign battle. `serverCoins`, when
/// above 0, is the server's figure for the coins with bonuses; a world boss's is its figure even at 0. Also stored as
/// the battle's coin reward.
int CoinReward(int serverCoins);
/// Grants the battle's rank experience, and says where the count-up starts.
RankStart GrantRankExp();
/// Grants the coins, the stage's rewards, the drops and the shop goods that the server returned, and lists them.
Goods GrantBattleGoods(int coinReward, int maxWave, const std::vector<std::shared_ptr<BaseItemData>>& shopGoods);
/// The day's first campaign battle has been settled.
void SettleDailyFirstPlay();
/// The gold for the experience gems that are left: the stage's rate, else the furthest stage's, else 50, or 10
/// when no stage has been reached. A positive `serverGold` is the server's own figure.
int ExpGemGold(int gems, int serverGold);
/// Each new rank gives gems. The rank's reward window would grant them as it opens; the settlement grants them
/// itself, so that a skipped or missing window loses none.
void GrantRankUpGems(int rankLevel);
/// The coins of the day's first campaign battle pay twice.
bool IsDoubledToday();

}  // namespace settlement
