/*
 * Works out how many coins a kill or a hit is worth and lets them fall one after the other. The
 * public methods choose a value and a count, and DoDropGoldLogic runs as a routine on the manager
 * and spreads the coins over time. Each coin comes from the effect pool and is registered in
 * BattleDrops. A stage with its own gold value overrides the wave's value for kills and for the
 * sage's coins, but not in DoDropExtraCoin.
 */
#include "game/flow/drops/CoinDrops.h"

#include "battle/enemies/Enemy.h"
#include "battle/field/DroppedItem.h"
#include "battle/objects/PooledEffect.h"
#include "data/stages/StageData.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/battle/WaveValues.h"

namespace {

constexpr int kCoinPrototype = 83;
constexpr int kWorldBossCoinPrototype = 85;
constexpr int kBossCoins = 50;
constexpr float kBossCoinInterval = 0.06f;
constexpr float kBossCoinSpread = 1.f;
/// The top is excluded.
constexpr std::pair kUsualCoins{2, 5};

/// An activity's gold is a percentage for each step that the player has come.
int ScaledInActivities(int gold, int progress) {
    // With 200 gold and a progress of 4 the coin is worth 200 * 5 * 0.01 = 10. The added one keeps
    // a progress of zero from paying nothing.
    return Manager<CurrentBattle>().IsMode(GameModeType::eActivityMode) ? ToInt(gold * (progress + 1) * 0.01f) : gold;
}

/// Null unless the stage sets the value of its coins.
std::shared_ptr<StageData> StageWithOwnGold() {
    const auto stage = Manager<CurrentBattle>().CurrentStage();
    return stage && stage->mDropGoldEachEnemy_ > 0 ? stage : nullptr;
}

// The first rule that applies wins: the enemy's own count, then the boss's, then the stage's, then
// the usual range. A boss with its own count therefore does not drop the fixed 50.
int CoinCount(const Enemy& enemy) {
    if (enemy.mGoldControlDropCount_ >= 1) {
        const int spread = enemy.mGoldControlDropRandomCount_;
        // A count of 10 with a spread of 3 gives 7 + Range(0, 6), so 7 to 12 coins.
        return enemy.mGoldControlDropCount_ - spread + Random::Range(0, 2 * spread);
    }
    if (enemy.mIsBoss()) return kBossCoins;
    const auto stage = StageWithOwnGold();
    if (stage && stage->mDropGoldMinCount_ >= 1 && stage->mDropGoldMaxCount_ >= 1) {
        // The maximum is excluded here too: 3 and 6 give 3 to 5 coins.
        return Random::Range(stage->mDropGoldMinCount_, stage->mDropGoldMaxCount_);
    }
    return Random::Range(kUsualCoins.first, kUsualCoins.second);
}

void DropCoin(int value, Vec3 position, float offsetX, bool isWorldBoss) {
    const Handle<Node> prototype = PooledEffect::Prototype(isWorldBoss ? kWorldBossCoinPrototype : kCoinPrototype);
    const Handle<Node> node = PooledEffect::Place(prototype, position);
    const Handle<DroppedItem> coin = node ? node->GetComponent<DroppedItem>() : nullptr;
    // No coin in the pool means no gold and nothing registered.
    if (!coin) return;
    using enum DroppedItem::CoinType;
    coin->Init(position, value, offsetX, isWorldBoss ? eWorldBossCoin : eNormalGold);
    Running<BattleDrops>().RegisterDropGoldObjectInBattleScene(coin);
}

}  // namespace

Routine CoinDrops::DoDropGoldLogic(int value, Vec3 position, int count, float interval, float offsetX) {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    const ActivityType kind = battle.CurrentStageKind();
    const bool isExact = kind == ActivityType::eWorldBoss || kind == ActivityType::eBossRush;
    for (int each = value; count > 0; --count) {
        // Each coin moves at most one step away from the one before it, and stays between 1 and
        // value + 1. From 10 the next is 9, 10 or 11, and never more than 11 however long the row.
        // A value of 0 still makes coins worth 1.
        each = std::min(value + 1, std::max(1, each + Random::Range(-1, 2)));
        // World bosses and boss rushes pay the exact value instead of the wandering one.
        DropCoin(isExact ? value : each, position, offsetX, kind == ActivityType::eWorldBoss);
        co_await (interval > 0.f ? Seconds(interval) : NextFrame());
    }
}

void CoinDrops::DropGoldOf(const Enemy& enemy) {
    const auto stage = StageWithOwnGold();
    const int value =
        stage ? stage->mDropGoldEachEnemy_
              : ScaledInActivities(Running<WaveValues>().mStageGoldValue_, Running<PlayerProgress>().mAchieveStage_);
    // Copied, because the coins go on falling after the enemy is gone.
    const Vec3 position = enemy.GetNode().Position();
    const int count = CoinCount(enemy);
    if (!enemy.mIsBoss()) return DropCoins(value, position, count);
    // Fifty coins at 0.06 seconds take about 3 seconds and are spread sideways. Other enemies drop
    // a coin each frame, straight from the spot.
    Host().StartRoutine(DoDropGoldLogic(value, position, count, kBossCoinInterval, kBossCoinSpread));
}

void CoinDrops::DoDropExtraCoin(Vec3 position, int count) {
    // Activities scale these coins by the player's rank, where the other drops go by the stage
    // reached.
    const int rank = Running<PlayerProgress>().mRankLevel_;
    DropCoins(ScaledInActivities(Running<WaveValues>().mStageGoldValue_, rank), position, count);
}

void CoinDrops::DoDropExtraCoinOfSage(Vec3 position, int count) {
    if (const auto stage = StageWithOwnGold()) return DropCoins(stage->mDropGoldEachEnemy_, position, count);
    const int reached = Running<PlayerProgress>().mAchieveStage_;
    const int value = ScaledInActivities(Running<WaveValues>().mStageGoldValueOfSage_, reached);
    // A value of zero is replaced by one more than the stage reached: at stage 4 each coin is
    // worth 5.
    DropCoins(value != 0 ? value : reached + 1, position, count);
}
