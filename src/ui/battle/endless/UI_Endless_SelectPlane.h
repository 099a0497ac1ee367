#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/display/UI_Gray.h"
#include "framework/windows/UI_WindowBase.h"

class PlayerPlaneData;

/// One plane of the choice after a plane is lost: its picture, level and quality, the mark of a plane that is down or
/// has flown already, and the bonus mark of the ball battle. A toggle of the window's group.
class Btn_PlaneItem_EndlessSAComponent final : public Component {
public:
    using SelectAction = std::function<void(Btn_PlaneItem_EndlessSAComponent&)>;

    void InitWith(std::shared_ptr<PlayerPlaneData> plane, bool canUse, SelectAction select);
    void ShowSpIcon();
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    const std::shared_ptr<PlayerPlaneData>& PlaneData() const { return mPlaneData_; }
    bool IsCanUse() const { return mIsCanUse_; }

    View<Toggle> SrcType{this, "."};
    View<UI_Gray> Bg_Unlocked{this, "Bg_Unlocked"};
    View<Image> Icon_Plane{this, "Icon_Plane"};
    View<Node> Icon_Death{this, "Icon_Death"};
    View<Image> Bg_PlaneType{this, "Bg_PlaneType"};
    View<Image> Icon_PlaneType{this, "Icon_PlaneType"};
    View<Node> Icon_Sp{this, "Icon_Sp"};
    View<Text> Text_Plane_Level{this, "Text_Plane_Level"};

private:
    std::shared_ptr<PlayerPlaneData> mPlaneData_;
    bool mIsCanUse_ = false;
    std::string mPlaneLvFormatStr;
};

/// The choice of the plane that takes over when the player's plane is lost in an endless battle, and in the ball
/// battle. The battle waits until it has gone: a confirmed plane goes on with the battle, a close ends it.
class UI_Endless_SelectPlane final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Endless_SelectPlane";
    static constexpr int kCannotUseTip = 76;

    /// Gets the chosen plane's row; not called when the window is closed without a choice.
    void SelectAction(std::function<void(int planeId)> callback) { mSelectCallback_ = std::move(callback); }
    void Select(Btn_PlaneItem_EndlessSAComponent& cell);

    void Init() override;
    void ClearUIComponents() override {}
    void ShowLog(std::string_view text) const;

    // For tests.
    const std::vector<Handle<Btn_PlaneItem_EndlessSAComponent>>& Cells() const { return mCells_; }

private:
    void OnDisposed() override;
    void AddCell(const std::shared_ptr<PlayerPlaneData>& plane, bool canUse, bool bonus);
    void Confirm();
    /// The box ends below the last row of planes; a fleet that fills it keeps the whole frame and scrolls.
    void FitFrame();
    /// A box of fewer planes than a row holds is no wider than they are.
    void NarrowToCells();
    /// The band under the box that the confirm button stands in: closed while the button is hidden, opened below the
    /// box (the frame's top staying where it is) when a selection shows it.
    void ShowSelectBand(bool shown);

    std::function<void(int)> mSelectCallback_;
    Handle<Btn_PlaneItem_EndlessSAComponent> mCurSelectItem_;
    std::vector<Handle<Btn_PlaneItem_EndlessSAComponent>> mCells_;
    bool mBallBattle_ = false;
    bool mSelectBandShown_ = true;

    View<Btn_PlaneItem_EndlessSAComponent> Btn_PlaneItem_Endless{this, "Btn_PlaneItem_Endless"};
    View<Text> Text_Remaining{this, "Text_Remaining"};
    View<Button> Btn_Select{this, "Btn_Select"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Node> Guide_Default{this, "Guide_Default"};
    View<Node> Guide_Style{this, "Guide_Style"};
};
