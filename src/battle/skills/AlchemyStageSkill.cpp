/*
 * When an enemy dies, one roll decides for all its listed bullets together, and each is turned
 * into gold at the running wave's price.
 */
#include "battle/skills/AlchemyStageSkill.h"

#include "battle/bullets/BulletBase.h"
#include "battle/enemies/Enemy.h"
#include "battle/player/pilot/BulletGold.h"
#include "battle/player/stats/Perks.h"
#include "game/state/battle/WaveValues.h"

int AlchemyStageSkill::GoldPerBullet() {
    return ::GoldPerBullet(Running<WaveValues>().mStageGoldValueOfSage_);
}

bool AlchemyStageSkill::Execute(Enemy& target) {
    if (!HasManager()) return true;
    // With a base of 20 and an extra 5, a roll of 24 passes and 25 does not.
    if (Random::Range(0, 100) >= mBaseVal_ + perks::Extra(ExtraSkillType::eExtraSagePlaneSkillRatio)) return true;
    const int gold = GoldPerBullet();
    // A copy, as a dying bullet leaves the list.
    for (const auto& shot : std::vector(target.AvailableBullets())) {
        if (auto* bullet = shot ? dynamic_cast<BulletBase*>(&*shot) : nullptr) TurnIntoGold(*bullet, gold);
    }
    return true;
}
