#pragma once

#include <string_view>

#include "engine/ui/controls/Button.h"
#include "framework/windows/UI_WindowBase.h"

class HVPageView;

/// A plainer menu: pages, of which the second shows the plane to be turned by dragging, and a start button straight
/// into a battle. The game does not open it.
class UI_MainMenu2 final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_MainMenu2";

    void Init() override;
    Handle<::HVPageView> HVPageView();
    void OnPageEnter(int page, Handle<Node> node);
    void OnPageExit(int page, Handle<Node> node);
    /// Turns the model about the up axis by minus the drag's x, in degrees.
    void DragPlane(Vec2 drag);

    Handle<Node> mHeroPlaneModel_;

private:
    void StartGame();
    void SlideTo(const Handle<Node>& page);

    Handle<::HVPageView> _pageView;

    View<Node> RI_HeroModelView{this, "RI_HeroModelView"};
    View<Button> Btn_StartGame{this, "Btn_StartGame"};
};
