#pragma once

#include <string>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// A sentence of the list of special effects.
class Text_SpecialStatsSAComponent final : public Component {
public:
    void SetText(const std::string& text) {
        if (mText) mText->SetText(text);
    }

private:
    View<Text> mText{this, "."};
};

/// The sum of the player's battle statistics from every source, as they stand outside battle: eight numbers and the
/// effects that no number shows, in sentences. It computes nothing itself and does not redraw while open.
class UI_AllStats final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_AllStats";

    void Init() override;

    /// A fraction as a whole percentage, rounded up: 1 is "100%", 0.05 "5%".
    static std::string FormatPercent(float f);

    /// How many special-effect lines it made.
    int SpecialLines() const { return mLines_; }

private:
    void OnDisposed() override;
    void CloseWindow();
    void ShowNumbers();
    void ShowSpecialStats();
    void AddLine(const std::string& text);
    /// The effects' box as tall as its lines, or as one line with the word that there are none; a list longer than
    /// the panel as laid out scrolls in it.
    void FitFrame();

    int mLines_ = 0;

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Panel{this, "Backdrop"};
    View<Text> Text_AtkNum{this, "Text_AtkNum"};
    View<Text> Text_HpNum{this, "Text_HpNum"};
    View<Text> Text_AtkSpdNum{this, "Text_AtkSpdNum"};
    View<Text> Text_CritRNum{this, "Text_CritRNum"};
    View<Text> Text_CritDNum{this, "Text_CritDNum"};
    View<Text> Text_DodgeRNum{this, "Text_DodgeRNum"};
    View<Text> Text_ItemEffectNum{this, "Text_ItemEffectNum"};
    View<Text> Text_CoinDropsNum{this, "Text_CoinDropsNum"};
    View<Text_SpecialStatsSAComponent> Text_SpecialStats{this, "Text_SpecialStats"};
    View<Node> Text_NotYet{this, "Text_NotYet"};
};
