#pragma once

#include <memory>
#include <string_view>

#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class PilotData;

/// The announcement of a pilot who has just joined: the pilot's figure and name over a reward burst, the pilot's
/// greeting, and what the pilot brings: hit points, attack and the pilot's skill. Opened by name, then handed the pilot
/// at once.
class UI_GetNewPilot final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_GetNewPilot";

    /// Reports the pilot at once, before the window starts.
    void InitWithData(std::shared_ptr<PilotData> pilot);
    void Init() override;

    /// What the analytics hear of that pilot type: empty for the starting pilot and unknown ones.
    static std::string_view UnlockEventOf(int pilotType);

    const std::shared_ptr<PilotData>& Pilot() const { return mPilotData; }

private:
    void OnDisposed() override;
    void DoDotLogic() const;
    void CloseWindow();
    void ShowPilot();
    void PlayReward();

    std::shared_ptr<PilotData> mPilotData;

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Text> Text_PilotName{this, "Text_PilotName"};
    View<Text> Text_PilotDesc{this, "Text_PilotDesc"};
    View<Text> Text_Hp{this, "Text_Hp"};
    View<Text> Text_Atk{this, "Text_Atk"};
    View<Node> SkillInfo{this, "SkillInfo"};
    View<Image> Icon_Skill{this, "Icon_Skill"};
    View<Text> Text_SkillName{this, "Text_SkillName"};
    View<Text> Text_SkillDesc{this, "Text_SkillDesc"};
    View<Node> Pilot_Pos{this, "Pilot_Pos"};
    View<SkeletonGraphic> Reward_Anim{this, "Reward_Anim"};
};
