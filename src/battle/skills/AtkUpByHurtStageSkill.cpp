/*
 * A hit sets an attack bonus and lights a glow, and a delayed call takes both back; later hits
 * reuse the glow.
 */
#include "battle/skills/AtkUpByHurtStageSkill.h"

#include "battle/objects/PooledEffect.h"
#include "battle/player/Player.h"

namespace {

constexpr float kRiseSeconds = 3.3f;
constexpr float kGlowDepth = 0.1f;

}  // namespace

AtkUpByHurtStageSkill::~AtkUpByHurtStageSkill() {
    if (zoneEffect) PooledEffect::Store(zoneEffect);
}

void AtkUpByHurtStageSkill::Execute(Player& player) {
    // A base of 20 gives 0.2. It is set, not added, so hits in quick succession do not stack.
    player.SkillAdditionAtkChangeValue = mBaseVal_ * 0.01f;
    player.RefreshPlayerData(false, true);

    Node& body = player.GetNode();
    if (!zoneEffect)
        zoneEffect = PooledEffect::Attach(PooledEffect::Prototype(effectStr), body, body.Forward() * kGlowDepth);
    if (zoneEffect) zoneEffect->SetActive(true);

    // Captures the glow itself and not the skill, which may be gone by then.
    player.CallAfter(Seconds(kRiseSeconds), [&player, glow = zoneEffect] {
        player.SkillAdditionAtkChangeValue = 0.f;
        player.RefreshPlayerData(true, true);
        // It may have gone back to the pool with the skill.
        if (glow && glow->IsWithin(player.GetNode())) glow->SetActive(false);
    });
}
