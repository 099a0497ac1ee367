#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/hangar/PlaneAnchors.h"

class PlayerPlaneData;

/// The announcement of a plane that the player has just obtained: its model plays its show over a glow, beside its
/// grade, over its name and what it brings: hit points, attack and its skill. Opened by name, then handed the plane at
/// once.
class UI_GetNewPlane final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_GetNewPlane";
    /// It stays under the windows that a purchase may open over it.
    static constexpr int kHighestOrder = 90;

    /// Reports the plane at once, before the window starts.
    void InitWithData(std::shared_ptr<PlayerPlaneData> plane);
    void Init() override;

    /// What the analytics hear of that plane: empty for the starting plane and unknown ones.
    static std::string_view UnlockEventOf(int dataIndex);

    const std::shared_ptr<PlayerPlaneData>& Plane() const { return mPlaneData; }
    /// The upgrade window was open when it started, and keeps the model anchors.
    bool LeavesAnchors() const { return mPlaneUpgradeWindow; }

private:
    void OnDisposed() override;
    void DoDotLogic() const;
    void CloseWindow();
    Routine RefreshPlaneModelInGetNewPlane();
    /// Its grade, what it is, its numbers and its skill.
    void ShowFacts();
    void HideFacts();

    std::shared_ptr<PlayerPlaneData> mPlaneData;
    bool mPlaneUpgradeWindow = false;
    PlaneAnchors mAnchors;
    Handle<Node> mBgParticle;

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Text> Text_PlaneName{this, "Text_PlaneName"};
    View<Node> RI_HeroModelView{this, "RI_HeroModelView"};
    View<Image> Icon_PlaneType{this, "Icon_PlaneType"};
    View<Text> Text_PlaneDesc{this, "Text_PlaneDesc"};
    View<Text> Text_Hp{this, "Text_Hp"};
    View<Text> Text_Atk{this, "Text_Atk"};
    View<Node> PlaneSkillInfo{this, "PlaneSkillInfo"};
    View<Image> Icon_PlaneSkill{this, "Icon_PlaneSkill"};
    View<Text> Text_SkillName{this, "Text_SkillName"};
    View<Text> Text_PlaneSkill{this, "Text_PlaneSkill"};
};

/// The parts of the announcement's layout, named for the editor. It does nothing by itself.
class NewPlaneSAComponent final : public Component {
public:
    View<Text> Text_Title{this, "Text_Title"};
    View<Image> Img_PlaneBg{this, "Img_PlaneBg"};
    View<Image> Img_Plane{this, "Img_Plane"};
    View<Node> Panel_Video{this, "Panel_Video"};
    View<Text> Text_Name{this, "Text_Name"};
    View<Text> Text_Price{this, "Text_Price"};
};
