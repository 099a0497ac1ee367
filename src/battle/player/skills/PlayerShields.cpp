#include "battle/player/skills/PlayerShields.h"

#include "battle/player/Player.h"
#include "framework/NotBuiltYet.h"

void PlayerShields::DoReboundShieldLogic(float dt) {
    NotBuiltYet("Player::DoReboundShieldLogic");
}

void PlayerShields::DoRotateSheildLogic() {
    NotBuiltYet("Player::DoRotateSheildLogic");
}

void PlayerShields::InitInvincibleShield(float seconds) {
    Self().SetBeAttackProtectTimer(seconds, false);
    if (!mInvincibleShieldObject_) NotBuiltYet("Player::InitInvincibleShield");
}

void PlayerShields::EndReviveShield() {
    if (mInvincibleShieldObject_) {
        Self().mShowBeAttackEffect_ = true;
        NotBuiltYet("InvincibleShield::SheildExplode");
        mInvincibleShieldObject_ = nullptr;
    }
    Self().DisableBeAttackEffect();
}
