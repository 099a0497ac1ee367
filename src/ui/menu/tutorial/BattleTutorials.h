#pragma once

#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "framework/windows/UI_WindowBase.h"
#include "game/flow/BattleTypes.h"

// The lessons that hold the start of a battle until the player has done or read what they show. Each sets its flag
// once, which the archive keeps and the server hears of, so that it is shown once to an account. While one is up the
// battle's pause button is off and losing the focus does not pause.

/// Teaches steering: it ends once the finger has moved far enough sideways.
class UI_Tutorial_Control final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Tutorial_Control";

    void Init() override;
    void Update() override;

private:
    void OnDisposed() override;

    /// Screen pixels.
    float startPosX = 0.f;
    /// Seconds since the last touch began.
    float opTime = 0.f;
    int touchTimes = 0;
    /// Still waiting.
    bool opTag = true;

    View<Node> Tutorial_Control{this, "Tutorial_Control"};
};

/// The two pages of the defend stages' lesson.
class UI_Tutorial_Stage3 final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Tutorial_Stage3";

    void Init() override;

private:
    void OnDisposed() override;
    void Finish();

    View<Button> Tutorial_Stage3_Step1{this, "Tutorial_Stage3_Step1"};
    View<Button> Tutorial_Stage3_Step2{this, "Tutorial_Stage3_Step2"};
};

/// The choice of where the pilot's skill button goes: fixed on the screen, or following the plane.
class UI_Tutorial_Co_Pilot_Skills final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Tutorial_Co_Pilot_Skills";

    void Init() override;

private:
    void OnDisposed() override;
    void Confirm();

    PilotSkillMode mSelectMode = PilotSkillMode::eStayScreen;

    View<Toggle> Fixed_Button{this, "Fixed_Button"};
    View<Toggle> Move_Button{this, "Move_Button"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
};

/// The two pages about the pilot's skill, drawn for the button's place that the player chose.
class UI_Tutorial_PilotSkills final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Tutorial_PilotSkills";

    void Init() override;

private:
    void OnDisposed() override;
    void Finish();

    View<Button> PilotSkills_Step1{this, "PilotSkills_Step1"};
    View<Button> PilotSkills_Step2{this, "PilotSkills_Step2"};
    View<Node> Image_Fixed_1{this, "Image_Fixed_1"};
    View<Node> Image_Move_1{this, "Image_Move_1"};
    View<Node> Image_Fixed_2{this, "Image_Fixed_2"};
    View<Node> Image_Move_2{this, "Image_Move_2"};
};
