/*
 * Deals damage without a bullet by loading the attack, the coin chances and the buff onto an
 * attacker and passing it to the target. HitEnemiesAround does so for each enemy found in a
 * circle.
 */
#include "battle/player/strikes/Blast.h"

#include "battle/bullets/BattleLayer.h"
#include "battle/bullets/hits/AttackerAndAttackable.h"

void Blast::Hit(AttackerAndAttackable& target) const {
    const Handle<AttackerAndAttackable> attacker = AreaHit::FreshAttacker();
    attacker->SetAttackValue(attack);
    attacker->SetAttackedDropCoinChangeValue(coinChance);
    attacker->SetAttackedDropCoinChangeValueOfSage(sageCoinChance);
    // A Blast whose buff was never set deals plain damage.
    if (buff.mType_ != BufType::eNone) attacker->AddBufCreatorByType(buff);
    target.DoBeAttackLogic(attacker);
}

void Blast::HitEnemiesAround(Vec3 center, float radius, int mostColliders) const {
    const AreaHit area(center, radius, MaskOf(CollisionLayer::eEnemy), mostColliders);
    for (const Handle<AttackerAndAttackable>& target : area.Targets()) {
        if (target) Hit(*target);
    }
}
