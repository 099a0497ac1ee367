#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/runtime/Routine.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class HomeLadderSC;

/// The homeland's ladder: its ranks from the highest down, the player's current and best scores marked beside them,
/// the league line's score, the time left in the season, and the claim of every rank reward reached.
class UI_HomeLadder final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_HomeLadder";

    void Init() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override {}

    /// The first row from the top whose points the score reaches, or the last row.
    static int RowOfScore(int score);
    /// The pinned strip shows while the last league line lies below what the list shows.
    bool isShowStrip() const;
    void ToCurrenScore();
    /// After a jump, the row at the list's top edge is shown whole.
    void ShowTopRowWhole();
    void RefreshTime();
    static std::string FormatTimeDHM(int64_t seconds);

private:
    void InitUI();
    void Update() override;
    void OnDisposed() override;
    Routine WaitToJumpBottom();
    void OnCurrentMarker(float value);
    void ShowStrip();
    void ClaimAll();
    bool ListAtEnd() const;

    View<HomeLadderSC> Achievement_RewardList{this, "Achievement_RewardList"};
    View<Slider> Slider_Achievement{this, "Slider_Achievement"};
    View<Slider> Slider{this, "Slider"};
    View<Node> Handle_{this, "Handle"};
    View<Node> Home_Strip{this, "Home_Strip"};
    View<Text> Text_Current_Trophy{this, "Text_Current_Trophy"};
    View<Text> Text_Best_Trophy{this, "Text_Best_Trophy"};
    View<Text> Text_Current_Trumphy{this, "Home_Strip/Text_Current_Trumphy"};
    View<Text> Text_TimeRemaining{this, "Home_Strip/Text_TimeRemaining"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Button> Btn_Info{this, "Home_Strip/Btn_Info"};
    View<Button> Btn_ClaimAll{this, "Btn_ClaimAll"};
    View<Button> Btn_Moveup{this, "Btn_Moveup"};
    View<Button> Btn_MoveDown{this, "Btn_MoveDown"};
    View<Button> Btn_Close_HomeLadderRule{this, "Btn_Close_HomeLadderRule"};
    View<Node> Panel_Home_Ladder_Rule{this, "Panel_Home_Ladder_Rule"};

    bool initJump = false;
    bool finishJump = false;
};
