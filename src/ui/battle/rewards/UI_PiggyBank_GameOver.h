#pragma once

#include <string>
#include <string_view>

#include "engine/animation/animator/Animator.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// After a battle that put gems into the piggy bank: the piggy shakes, the gems count up into the bank's bar, and the
/// window goes by itself. It is shown once for each battle.
class UI_PiggyBank_GameOver final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_PiggyBank_GameOver";

    void Init() override;
    void Update() override;

private:
    void OnDisposed() override;
    void OnPiggyDone();
    /// The gems shown as added, with the bank holding `held`.
    void ShowStep(int added, int held);
    void ShowFinal();
    void SetBar(int held);
    void CloseAfter(float seconds);

    std::string mText;
    std::string mAddText;
    bool mPiggyDone_ = false;

    View<Animator> Spine_Piggy{this, "Spine_Piggy"};
    View<Node> Gem_Popup{this, "Gem_Popup"};
    View<Text> Text_TMP_GemNum{this, "Text_TMP_GemNum"};
    View<Node> Text_Completed{this, "Text_Completed"};
    /// What the bank is for, in the place of the full bank's cheer until it is full.
    View<Node> Text_Tip{this, "Text_Tip"};
    View<Slider> Slider_PiggyBank{this, "Slider_PiggyBank"};
    View<Text> Text_GemNum{this, "Text_GemNum"};
};
