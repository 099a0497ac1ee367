#pragma once

#include <string>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// The fort chest's shop: the chest for gold, at the price that the server sets for the day's next opening, or for
/// gems, with the openings left until a doubled one; the time left in the server's day, and the rules. The opening
/// itself is UI_OpenFortChest's.
class UI_Home_FortChest final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Home_FortChest";

    void Init() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override {}

    void RefreshUI();
    void RefreshTime();
    void RefreshLimitTimes() {}
    /// The end action of each opening.
    void OpenBoxCallback() { RefreshUI(); }

    /// The chest shown. No opener sets it.
    int mBoxIndex_ = 0;

private:
    void OnCreate() override;
    void Update() override;
    void OnDisposed() override;
    void OpenWithGold();
    void OpenWithGems();
    void OpenChest(bool withGold);
    void ShowRules(bool shown);
    bool RulesShown() const;

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_FortChestRate{this, "Btn_FortChestRate"};
    View<Button> Btn_Close_FortChestRule{this, "Btn_Close_FortChestRule"};
    View<Node> Panel_FortChest_Rule{this, "Panel_FortChest_Rule"};
    View<Button> Btn_BuyGoldChest{this, "Btn_BuyGoldChest"};
    View<Button> Btn_BuyGemChest{this, "Btn_BuyGemChest"};
    View<Text> Text_TMP_Gold_Num{this, "Text_TMP_Gold_Num"};
    View<Text> Text_TMP_Gem_Num{this, "Text_TMP_Gem_Num"};
    View<Text> Text_TMP_GemChest_Tips1{this, "Text_TMP_GemChest_Tips1"};
    View<Node> Text_TMP_GemChest_Tips2{this, "Text_TMP_GemChest_Tips2"};
    View<Text> Text_Time{this, "Text_Time"};
    View<Node> GChest_Layout_3{this, "GChest_Layout_3"};

    std::string mTimeStr_;
};
