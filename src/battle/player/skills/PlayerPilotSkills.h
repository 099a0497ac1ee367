#pragma once

#include "battle/player/PlayerFacet.h"

class PilotSkillBtn;
class PilotSkillHpBar;

/// A facet of Player: the pilot's skill while it runs, and its button on the plane.
class PlayerPilotSkills : public PlayerFacet<PlayerPilotSkills> {
public:
    void DoPilotSkillMissleLogic(float dt);
    void DoPilotSkillRecoverHpLogic(float dt);
    void DoPilotSkillNeverDieLogic(float dt);
    void DoPilotSkillBulletsToGoldLogic();
    void DoPilotSkillAbsorbDmgLogic(float dt);

    /// The button's node while it can be pressed.
    Handle<Node> EnabledSkillButton() const;
    /// A valid button goes with the plane's death, and is back after a revival if it is the one in use.
    void HideSkillButton();
    void RestoreSkillButton();
    /// True when the extra HP bar is shown, and so has taken the change.
    bool ChangeExtraHp(int hp);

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
};
