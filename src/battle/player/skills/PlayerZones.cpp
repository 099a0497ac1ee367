#include "battle/player/skills/PlayerZones.h"

void PlayerZones::DoZoneShowLockLogic(float dt) {
    constexpr float kLockSeconds = 1.f;
    if (!ZoneShowLockTag) return;
    zoneLockTime += dt;
    if (zoneLockTime <= kLockSeconds) return;
    ZoneShowLockTag = false;
    zoneLockTime = 0.f;
}
