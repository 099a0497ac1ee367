#pragma once

#include "battle/player/PlayerFacet.h"

class PlayerHpbar;

/// A facet of Player: hit points, the rescues from a lethal hit, death and revival.
class PlayerHealth : public PlayerFacet<PlayerHealth> {
public:
    /// Heals, hurts or kills. Nothing changes a dead plane.
    void ChangePlayerHp(int hp);
    /// No higher than the maximum.
    void SetPlayerHP(int hp);
    void RecoveryHp(int hp, bool playSound);
    /// False when the player lacks the talent.
    bool LevelupRecoverHp();
    void revive();
    /// The hit points as a percentage of their maximum.
    float HpPercent() const;
    void ShowHpOnBar();

    Handle<PlayerHpbar> mHpBar_;
    bool mVibrate_ = false;
    /// The low-HP rescue has been used in this life.
    bool mIsTriggerLowHpProtect_ = false;
    /// The share of the maximum that is restored in place of one death.
    float mRemainingGenXing = 0.f;

protected:
    /// A change that comes from the hit model, and may be softened before it is applied.
    void TakeHpChange(int v, int tag);

private:
    int SpareLowHp(int v);
    void TakeTutorialDamage(int v);
    int UseRevivalShare();
    void Die();
    void SetEscortsActive(bool active);
    void ProtectAfterRevive();
};
