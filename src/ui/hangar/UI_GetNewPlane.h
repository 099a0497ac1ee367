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

/// The announcement of a plane that the player has just obtained: its model plays its show over a glow, under its
/// name. Opened by name, then handed the plane at once.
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

    std::shared_ptr<PlayerPlaneData> mPlaneData;
    bool mPlaneUpgradeWindow = false;
    PlaneAnchors mAnchors;
    Handle<Node> mBgParticle;

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Text> Text_PlaneName{this, "Text_PlaneName"};
    View<Node> RI_HeroModelView{this, "RI_HeroModelView"};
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
