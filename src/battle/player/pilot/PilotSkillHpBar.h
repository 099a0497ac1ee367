#pragma once

#include "battle/player/health/HitPointBar.h"

/// The second hull that a pilot's skill gives. It takes the place of the plane's bar until its time or its HP is gone.
class PilotSkillHpBar final : public HitPointBar {
public:
    void SetData(int maxHp, float time, Handle<Node> realBar);
    /// What it cannot take of a loss is not carried over to the plane.
    void ChangeHp(int hp);
    void OperateBar() { ShowHp(); }
    void SkillHpBarOver();

private:
    void Update() override;

    Handle<Node> mRealHpBarTrans;
    float leftTime = 0.f;
};
