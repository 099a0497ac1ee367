/*
 * Forgets dead targets of the ice aura and fits the scale of the elements' effects to the screen.
 */
#include "battle/player/skills/PlayerBuffs.h"

#include "engine/render/Screen.h"
#include "framework/NotBuiltYet.h"

void EquipExtraBuf::Init(int type, int dataIndex, int firstValue, int secondValue) {
    NotBuiltYet("Player::EquipExtraBuf::Init");
}

void PlayerBuffs::DoEquipBufLogic() {
    NotBuiltYet("Player::DoEquipBufLogic");
}

void PlayerBuffs::SetLimitTimeAtkUpAfterDodge(std::pair<int, int> bonus) {
    NotBuiltYet("Player::SetLimitTimeAtkUpAfterDodge");
}

void PlayerBuffs::SetLimitTimeCritAfterDodge(float seconds) {
    NotBuiltYet("Player::SetLimitTimeCritAfterDodge");
}

void PlayerBuffs::DoLimitTimeLogic(float dt) {
    NotBuiltYet("Player::DoLimitTimeLogic");
}

void PlayerBuffs::OnAttackableDeadReleaseIceArea(Handle<Node> target) {
    if (!target) return;
    const auto body = target->GetComponent<AttackerAndAttackable>();
    // Both records must lose the target, or the dead one would still count as present a frame ago.
    mIceAreaTargetDict.erase(body);
    mPreIceAreaTargetDict.erase(body);
}

void PlayerBuffs::CalculateScreenFit() {
    constexpr float kAuthoredAspect = 16.f / 9.f;
    constexpr float kSmallestScale = 0.3f;
    isCalculateScreenFit = true;
    // A 1200 by 1600 screen turns 0.3 into 0.4, and a taller one than 16:9 stays at 0.3. The
    // result replaces its own input, so a second call would widen it again.
    bufEffectScale = std::max(bufEffectScale * kAuthoredAspect / (Screen::kSize.y / Screen::kSize.x), kSmallestScale);
}
