#include "battle/skills/AlchemyStageSkill.h"

#include "battle/bullets/BulletBase.h"
#include "battle/enemies/Enemy.h"
#include "battle/player/stats/Perks.h"
#include "data/stages/StageData.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/drops/CoinDrops.h"
#include "game/flow/effects/CombatServices.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/WaveValues.h"

namespace {

void TurnIntoGold(BulletBase& bullet, int gold) {
    const Vec3 position = bullet.GetNode().Position();
    if (!Manager<CombatServices>().IsInCameraView(position)) return;
    Manager<CoinDrops>().DropCoins(gold, position, 1);
    bullet.mDeadTriggerType = BulletDeadTriggerType::eProgram;
    bullet.SetDead(true);
}

}  // namespace

int AlchemyStageSkill::GoldPerBullet() {
    const auto& battle = Manager<CurrentBattle>();
    const auto stage = battle.CurrentStage();
    if (stage && stage->mDropGoldEachEnemy_ >= 1) return stage->mDropGoldEachEnemy_;

    const int stagesReached = Running<PlayerProgress>().mAchieveStage_ + 1;
    int gold = Running<WaveValues>().mStageGoldValueOfSage_;
    if (battle.IsMode(GameModeType::eActivityMode)) gold = static_cast<int>(gold * stagesReached * 0.01f);
    return gold == 0 ? stagesReached : gold;
}

bool AlchemyStageSkill::Execute(Enemy& target) {
    if (!HasManager()) return true;
    if (Random::Range(0, 100) >= mBaseVal_ + perks::Extra(ExtraSkillType::eExtraSagePlaneSkillRatio)) return true;
    const int gold = GoldPerBullet();
    // A copy, as a dying bullet leaves the list.
    for (const auto& shot : std::vector(target.AvailableBullets())) {
        if (auto* bullet = shot ? dynamic_cast<BulletBase*>(&*shot) : nullptr) TurnIntoGold(*bullet, gold);
    }
    return true;
}
