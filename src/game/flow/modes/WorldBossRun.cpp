#include "game/flow/modes/WorldBossRun.h"

#include "battle/enemies/Enemy.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/drops/CoinDrops.h"
#include "game/flow/ending/VictoryFlight.h"
#include "game/modes/WorldBossWeek.h"
#include "game/state/Roster.h"

namespace {

constexpr float kCoinInterval = 0.06f;
constexpr float kCoinSpread = 1.f;

void AddUpToLimit(int& counter, int amount) {
    counter = engine::ToInt(static_cast<double>(counter) + amount);
}

void Book(int& counter, int amount) {
    if (amount == 0) counter = 0;
    AddUpToLimit(counter, amount);
}

Routine EndRun(float delaySeconds) {
    plane::SetFiring(true);
    co_await Seconds(delaySeconds);
    // A battle that the player left meanwhile (quit, settled and gone) has had its settlement: another, in whatever
    // scene came after, would report a battle that no longer runs. A quit opens the settlement while the battle still
    // plays, and the last plane can fall under it.
    if (Manager<CurrentBattle>().GetGameState() == GameState::eEndPlay || SettlementIsOpen()) co_return;
    plane::IgnoreTouch();
    Manager<CurrentBattle>().SetGameState(GameState::eEndPlay);
    co_await VictoryFlight::WaitPlayerGoOut();
    OpenSettlement();
}

}  // namespace

void WorldBossRun::AtkWorldBossDamage(int damage) {
    Book(mAtkWorldBossDamage_, damage);
    AddUpToLimit(Manager<WorldBossWeek>().mAllAtkWorldBossDamage_, damage);
}

void WorldBossRun::GetCoinByDamage(int damage) {
    Book(mGetCoinByDamage_, damage);
}

bool WorldBossRun::WorldBossIsGameOver() {
    if (mDeadCount_ < std::ssize(Running<Roster>().GetAllUnLockPlaneDataDic())) return false;
    mDeadCount_ = 0;
    return true;
}

void WorldBossRun::WorldBossGameOver(float delaySeconds) {
    Host().StartRoutine(EndRun(delaySeconds));
}

void WorldBossRun::DoDropWorldBossCoin(Enemy& boss, int count) {
    Host().StartRoutine(
        Manager<CoinDrops>().DoDropGoldLogic(count, boss.GetNode().Position(), 1, kCoinInterval, kCoinSpread));
}
