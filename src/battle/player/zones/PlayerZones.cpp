#include "battle/player/zones/PlayerZones.h"

#include "battle/objects/PooledEffect.h"
#include "battle/player/Player.h"
#include "battle/player/zones/StrengthenZone.h"

void PlayerZones::AddStrengthenZone(StageSkillType sType) {
    const Handle<Node> prototype = PooledEffect::Prototype("GPO_StrengthenZone");
    if (!prototype) return;
    // It lasts as long as the scene, so there is nothing to gain from a pool.
    const Handle<Node> node = Instantiate(*prototype, Self().mCurTransform_->Parent());
    if (const auto zone = node->GetComponent<StrengthenZone>()) zone->SetZoneSkillType(sType);
}

void PlayerZones::DoZoneShowLockLogic(float dt) {
    constexpr float kLockSeconds = 1.f;
    if (!ZoneShowLockTag) return;
    zoneLockTime += dt;
    if (zoneLockTime <= kLockSeconds) return;
    ZoneShowLockTag = false;
    zoneLockTime = 0.f;
}
