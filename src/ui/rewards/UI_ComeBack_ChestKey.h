#pragma once

#include <string>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// The welcome-back gift of gems and two epic chest keys, claimed with one button. Whoever opens it sets the gift's
/// type first: 1 is the larger gift of 1000 gems, anything else the smaller of 300.
class UI_ComeBack_ChestKey final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_ComeBack_ChestKey";
    static constexpr int kKeyCount = 2;

    static int GemsOf(int comeBackType) { return comeBackType == 1 ? 1000 : 300; }

    void SetComeBackType(int value) { mComeBackType_ = value; }
    void Init() override;
    void ShowLog(std::string_view text) const;

    int mComeBackType_ = 0;
    /// The formats of the two counts, taken from their texts as the window starts.
    std::string mDiamondCountShowStr;
    std::string mKeyCountShowStr;

    View<Text> Text_Gem_Count{this, "Text_Gem_Count"};
    View<Text> Text_Key_Count{this, "Text_Key_Count"};
    View<Button> Btn_Buy{this, "Btn_Buy"};

private:
    void Claim();
    void OnDisposed() override;
};
