#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// The homeland's hub: one deck of the player's own base at a time over the base's scene, the ladder score and rank,
/// the season's clock, the four booster slots, and the ways to every other homeland window. The first entry of a
/// player who has reached the homeland fetches the starter base and runs the lesson of the hub.
class UI_Home_Initial final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Home_Initial";

    void Init() override;
    void Update() override;

    /// Runs once, while the hub sets itself up, after the deck is drawn. Null is ignored.
    void SetCreateCallback(std::function<void()> action);

private:
    void OnDisposed() override;

    void SetUp();
    void BindButtons();
    void DoTutor();
    /// Puts the main menu back in view and closes the hub.
    void Leave();

    View<Button> Btn_Back{this, "Btn_Back"};
    View<Button> Platform_View{this, "Platform_View"};
    View<Button> Btn_Left{this, "Btn_Left"};
    View<Button> Btn_Right{this, "Btn_Right"};
    View<Button> Btn_Ladder{this, "Btn_Ladder"};
    View<Button> Btn_StartGame{this, "Btn_StartGame"};
    View<Button> Btn_FortChest{this, "Btn_FortChest"};
    View<Button> Btn_Info{this, "Btn_Info"};
    View<Button> Btn_Close_Rule{this, "Btn_Close_Rule"};
    View<Node> Panel_Rule{this, "Panel_Rule"};

    std::function<void()> mCreateWindowCallback_;
    bool mIsSetUp_ = false;
};
