/*
 * When a collider enters this trigger, the mTaget_ of its BeAttackTrigger is compared with the
 * current player, and a match sends mBlindTime_ as text to the UI group "ShowBlindEffect".
 */
#include "battle/player/control/PlayerBlindEffectTrigger.h"

#include "battle/bullets/hits/BeAttackTrigger.h"
#include "battle/player/Player.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"

REGISTER_CLASS(PlayerBlindEffectTrigger, Component, mBlindTime_);

void PlayerBlindEffectTrigger::OnTriggerEnter(Collider2D& other) {
    const auto trigger = other.GetComponent<BeAttackTrigger>();
    const Handle<Player> plane = Player::Current();
    if (trigger && plane && trigger->mTaget_.Get() == plane.Get()) {
        UI_Manager::Refresh("ShowBlindEffect", ToText(mBlindTime_));
    }
}
