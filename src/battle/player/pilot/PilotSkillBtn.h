#pragma once

#include "framework/Prelude.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
}  // namespace engine
class PilotSkill;
class Player;

/// The pilot's button that flies beside the plane, for players who chose it over the HUD's. The steering tells it of
/// the touches.
class PilotSkillBtn final : public Component {
public:
    void SetSkill(std::shared_ptr<PilotSkill> skill);
    void RefreshPilotSkillInfo();
    void Transparent(bool faded);
    void HideLine();

    void SetValid(bool valid) { mValidTag = valid; }
    bool IsValid() const { return mValidTag; }
    bool BtnEnabled() const { return mValidTag && mClickEnable && GetNode().IsActiveSelf(); }

    Handle<Player> mPlayer;
    Handle<LineRenderer> mLine;
    Handle<SpriteRenderer> mSkillIcon, mCircleBg, mCircleFill, mSkillBan;
    std::shared_ptr<PilotSkill> mSkill;
    bool mClickEnable = true;
    /// It is the button of this battle.
    bool mValidTag = true;
    bool isTransparent = false;

private:
    void OnCreate() override;
    void Update() override;

    void ListenToBattle();
    void OnTouch(const std::string& phase);
    void ScaleTo(float scale);
    void Fire();
    /// 1 and above is enough for the skill.
    float Charge() const;
};
