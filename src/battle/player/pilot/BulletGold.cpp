/*
 * Sets the price of an enemy bullet and swaps the bullet for coins. A stage with its own drop
 * value of 1 or more overrides the passed value.
 */
#include "battle/player/pilot/BulletGold.h"

#include "battle/bullets/BulletBase.h"
#include "data/stages/StageData.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/drops/CoinDrops.h"
#include "game/flow/effects/CombatServices.h"
#include "game/state/PlayerProgress.h"

int GoldPerBullet(int stageGold) {
    const auto& battle = Manager<CurrentBattle>();
    const auto stage = battle.CurrentStage();
    if (stage && stage->mDropGoldEachEnemy_ >= 1) return stage->mDropGoldEachEnemy_;

    const int stagesReached = Running<PlayerProgress>().mAchieveStage_ + 1;
    const bool scales = battle.IsMode(GameModeType::eActivityMode);
    // In activity mode the value grows with progress and is cut to a whole number: 5 gold at 30
    // stages gives 1.5, so 1. At 10 stages it gives 0, and the stage count, 10, is paid instead.
    const int gold = scales ? static_cast<int>(stageGold * stagesReached * 0.01f) : stageGold;
    return gold == 0 ? stagesReached : gold;
}

void TurnIntoGold(BulletBase& bullet, int gold) {
    const Vec3 position = bullet.GetNode().Position();
    if (!Manager<CombatServices>().IsInCameraView(position)) return;
    Manager<CoinDrops>().DropCoins(gold, position, 1);
    bullet.mDeadTriggerType = BulletDeadTriggerType::eProgram;
    bullet.SetDead(true);
}
