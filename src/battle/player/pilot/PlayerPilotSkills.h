#pragma once

#include "battle/player/PlayerFacet.h"

class PilotSkillBtn;
class PilotSkillHpBar;

/// A facet of Player: the pilot's skill while it runs, and its button on the plane. Times are seconds, and rates
/// percentages. Except for the missiles, a skill's time stands still while the plane cannot be steered.
class PlayerPilotSkills : public PlayerFacet<PlayerPilotSkills> {
public:
    // Blasts. Their effects say when they strike, so without the effect there is no damage.
    void SetPilotSkillAtomicExplosion(int atk, const std::string& effectPath);
    void AbsorbDmg(int atk, const std::string& effectPath);
    /// Also lets game time run again.
    void PilotSkillClearBulletsAndHurtEnemy(int atk, Vec3 position);

    void SetPilotSkillMissle(float time, int atkRate);
    void DoPilotSkillMissleLogic(float dt);
    void CreatePilotSkillMissle();

    void SetPilotSkillAnotherHp(int hpRate, float time, const std::string& effectPath);
    /// True when the extra HP bar is shown, and so has taken the change.
    bool ChangeExtraHp(int hp);

    /// `hp` comes each second.
    void SetPilotSkillRecoverHp(float time, int hp, const std::string& effectPath);
    void DoPilotSkillRecoverHpLogic(float dt);

    void SetPilotSkillNeverDie(float time, const std::string& effectPath);
    void DoPilotSkillNeverDieLogic(float dt);

    void SetPilotSkillBulletsToGold(int second, const std::string& effectPath);
    void DoPilotSkillBulletsToGoldLogic();
    void BulletsToGold();

    void SetPilotSkillAbsorbDmg(float time, int rate, const std::string& effectPath, const std::string& endEffectPath);
    void DoPilotSkillAbsorbDmgLogic(float dt);

    /// The button's node while it can be pressed.
    Handle<Node> EnabledSkillButton() const;
    /// Shrinks it away, as the battle ends.
    void HidePilotSkillBtn();
    /// A valid button goes with the plane's death, and is back after a revival if it is the one in use.
    void HideSkillButton();
    void RestoreSkillButton();

    Handle<PilotSkillBtn> mPilotSkillBtn_;
    Handle<PilotSkillHpBar> mPsHpBar;

    float mPilotSkillMissleTime = 0.f;
    int mPilotSkillMissleAtkRate = 0;
    int mPilotSkillMissleFrameCount = 15;
    float mPilotSkillMissleCheckTimer_ = 0.f;

    float mPilotSkillRecoverHpTime = 0.f;
    float mPilotSkillRecoverHpTempTime = 0.f;
    int mPilotSkillRecoverHp = 0;
    Handle<Node> mPilotSkillRecoverHpParticleObj;

    float mPilotSkillNeverDieTime = 0.f;
    Handle<Node> mPilotSkillNeverDieParticleObj;

    int mPilotSkillBulletsToGoldFrameCount = 0;

    float mPilotSkillAbsorbDmgTime = 0.f;
    int mPilotSkillAbsorbDmgRate = 0;
    Handle<Node> mPilotSkillAbsorbDmgParticleObj;
    std::string mPilotSkillAbsorbDmgEndEffectPath;

private:
    /// False when the effect has no timed events.
    bool BlastOnCue(Handle<Node> effect, const std::string& cue, int atk);
    /// False when the time is not running.
    bool CountDown(float& time, float dt) const;
    void ReleaseAbsorbed();
};
