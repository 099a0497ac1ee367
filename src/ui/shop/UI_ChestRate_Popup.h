#pragma once

#include <string_view>

#include "engine/ui/controls/Button.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"

/// One chest's rate panel; its close button closes the whole pop-up.
class ChestRatePanel : public Component {
public:
    View<Button> Btn_Close{this, "Btn_Close"};

private:
    void OnStart() override;
};

class GoldenChestRateSAComponent final : public ChestRatePanel {};

class ObsidianChestRateSAComponent final : public ChestRatePanel {
public:
    /// The ordinary chest's rates, and those of the perfect chest that is due.
    View<Node> Text_TMP_1{this, "Text_TMP_1"};
    View<Node> Text_TMP_4{this, "Text_TMP_4"};
};

/// The drop rates of the shop's golden chest or of its obsidian chest.
class UI_ChestRate_Popup final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_ChestRate_Popup";
    /// The shop's two rate buttons.
    static constexpr int kObsidian = 1;
    static constexpr int kGolden = 2;

    void Init() override {}
    /// 0 or 1 for the obsidian chest, anything else for the golden one.
    void Init(int op);

    View<GoldenChestRateSAComponent> GoldenChestRate{this, "GoldenChestRate"};
    View<ObsidianChestRateSAComponent> ObsidianChestRate{this, "ObsidianChestRate"};

private:
    void OnDisposed() override;
    void CloseWindow();

    View<UI_EventExtend> Panel{this, "Backdrop"};
};
