#pragma once

#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class TimingLogin_SupplySAComponent;

/// The timed-login window: the noon and the night supplies, each claimed once a day inside its hours.
class UI_TimingLogin final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_TimingLogin";

    void Init() override;
    /// Draws both supplies again from the server's records and the last claims.
    void RefreshUIStatus();

    const Handle<TimingLogin_SupplySAComponent>& NoonSupply() const { return mNoonRewardSupply; }
    const Handle<TimingLogin_SupplySAComponent>& NightSupply() const { return mNightRewardSupply; }

private:
    void OnDisposed() override;
    void Update() override;
    void Remove();

    Handle<TimingLogin_SupplySAComponent> mNoonRewardSupply;
    Handle<TimingLogin_SupplySAComponent> mNightRewardSupply;
    float mClock_ = 1.f;

    View<Button> Backdrop{this, "Backdrop"};
    View<Node> Guide_Default{this, "Guide_Default"};
    View<Node> Guide_Alt{this, "Guide_Alt"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Text> Text_RemainingTime{this, "Text_RemainingTime"};
    View<Node> Supplies{this, "Supplies"};
    View<Button> Btn_Info{this, "Btn_Info"};
    View<Node> Panel_Rule{this, "Panel_Rule"};
    View<Button> Btn_CloseRule{this, "Btn_CloseRule"};
};
