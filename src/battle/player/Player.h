/*
 * Joins the facets into one object: each is a base of Player, so the Self() of PlayerFacet can
 * cast from any facet to the whole and one facet can call another through it. The overrides of
 * BattleObject are mostly thin and hand the call to a facet, so that code which knows just a
 * BattleObject reaches the player's rules for health, dodging, shields and buffs. Time enters the
 * buffs through DoBufLogic, which runs AdvanceBuffs; a burn there comes back through ChangeHp like
 * other damage. Init is a Routine, so its work may spread over several frames.
 */
#pragma once

#include "battle/objects/BattleObject.h"
#include "battle/player/PlayerHonorRoad.h"
#include "battle/player/buffs/PlayerAuras.h"
#include "battle/player/buffs/PlayerBuffs.h"
#include "battle/player/buffs/PlayerTimedBonuses.h"
#include "battle/player/control/PlayerCrosshair.h"
#include "battle/player/control/PlayerJamming.h"
#include "battle/player/control/PlayerSkillTouches.h"
#include "battle/player/control/PlayerSlowMotion.h"
#include "battle/player/control/PlayerSteering.h"
#include "battle/player/field/PlayerFieldWeapons.h"
#include "battle/player/health/PlayerArmor.h"
#include "battle/player/health/PlayerHealth.h"
#include "battle/player/health/PlayerProtection.h"
#include "battle/player/model/PlayerModel.h"
#include "battle/player/model/PlayerSuits.h"
#include "battle/player/modes/PlayerModeVariants.h"
#include "battle/player/pilot/PlayerPilotSkills.h"
#include "battle/player/shields/PlayerShields.h"
#include "battle/player/stats/PlayerStatistics.h"
#include "battle/player/strikes/PlayerAreaStrikes.h"
#include "battle/player/weapons/PlayerHeavyWeapons.h"
#include "battle/player/weapons/PlayerSkillWeapons.h"
#include "battle/player/weapons/PlayerWeapons.h"
#include "battle/player/wingmen/PlayerWingmen.h"
#include "battle/player/zones/PlayerZones.h"

/// The player's plane: one to a battle scene, found through the manager's `mPlayer_`. It keeps nothing across battles.
/// Its members lie in topic facets. This class holds the order of the set-up and of a frame, and the hit model's hooks.
class Player final : public BattleObject,
                     public PlayerHonorRoad,
                     public PlayerSteering,
                     public PlayerSkillTouches,
                     public PlayerSlowMotion,
                     public PlayerJamming,
                     public PlayerCrosshair,
                     public PlayerStatistics,
                     public PlayerWeapons,
                     public PlayerSkillWeapons,
                     public PlayerHeavyWeapons,
                     public PlayerWingmen,
                     public PlayerModel,
                     public PlayerSuits,
                     public PlayerHealth,
                     public PlayerProtection,
                     public PlayerArmor,
                     public PlayerPilotSkills,
                     public PlayerModeVariants,
                     public PlayerAuras,
                     public PlayerTimedBonuses,
                     public PlayerBuffs,
                     public PlayerShields,
                     public PlayerFieldWeapons,
                     public PlayerAreaStrikes,
                     public PlayerZones {
public:
    /// The running battle's plane; empty outside a battle, and at shutdown.
    static Handle<Player> Current();

    /// Builds the plane from the player's model and the tables, and leaves its weapons paused.
    Routine Init();
    void RegisterToGameManager();
    // Passes on the pause of the emitters and does nothing else by itself.
    void PausePlayer() { SetEmitterPause(true); }
    /// Hides the HP bar, and nothing else.
    void SetVisible();

    void SetDead(bool dead) override;
    void SetHp(int v) override { SetPlayerHP(v); }
    // The change is signed: a burn of 12 arrives as -12 with the tag eBufFire. SetHp, by contrast,
    // takes the new value itself.
    void ChangeHp(int v, int tag = HpChangeTag::eNone) override { TakeHpChange(v, tag); }
    /// Also that of the main and the side weapon.
    void SetAttackValue(float v) override;

    // The reductions come as an int and a float for hits in general, for bullets and for objects;
    // for bosses there is a float alone.
    int GetReduceHurtValue() const override { return mReduceHurtValue_; }
    // The zone's ratio is in percent and the plane's own value is a fraction: 0.3 with a zone
    // ratio of 10 gives 0.2. No floor is applied here, so a larger ratio can make the result
    // negative. Burns use this value too.
    float GetReduceHurtPercentValue() const override { return mReduceHurtPercentValue_ - zoneDefRatio * 0.01f; }
    int GetBulletAttackerReduceHurtValue() const override { return mBulletAttackerReduceHurtValue_; }
    float GetBulletAttackerReduceHurtPercentValue() const override { return mBulletAttackerReduceHurtPercentValue_; }
    int GetObjectAttackerReduceHurtValue() const override { return mObjectAttackerReduceHurtValue_; }
    float GetObjectAttackerReduceHurtPercentValue() const override { return mObjectAttackerReduceHurtPercentValue_; }
    float GetBossReduceHurtPercentValue() const override { return mBossAttackerReduceHurtPercentValue_; }
    float CalculateFinalCostHp(float costHp, float ratio) override;

    void DoBeAttackLogic(Handle<AttackerAndAttackable> data) override;
    // The outcome is stored, not returned, so those who read the flag see the same roll until the
    // next call.
    void DoCheckDodgeLogic() override { mIsDodgeOneAtkTime_ = RollDodge(); }
    bool IsDodgeEffectRunning() override { return mIsDodgeEffectRunning_; }
    // Takes the loss as a positive number, unlike ChangeHp.
    void ShowHpReduceText(int v) override;
    bool DoIceSheildBoomLogic() override { return BreakIceShield(); }

    bool AddBufEffectorByType(int type, BufEffector be) override;
    // AdvanceBuffs calls this in the middle of its walk, for a buff whose time has run out.
    void RemoveBufEffectorByType(int type) override;
    void DoBufLogic(float dt) override { AdvanceBuffs(dt); }

    // The auras measure distances from this node and hang their field lasers on it.
    Handle<Node> mCurTransform_;

private:
    void OnCreate() override;
    void Update() override;

    Routine BuildOwnPlane();
    Routine BuildTrialPlane();
};
