#pragma once

#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "framework/windows/UI_WindowBase.h"

/// Offers the normal picture quality when the battle runs slowly. The choice shows at once, and is kept on
/// confirmation; a tutorial that starts meanwhile closes the window and keeps nothing.
class UI_Tips_DynamicQuality final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Tips_DynamicQuality";

    void Init() override;
    void Update() override;
    void RefreshQualityControls();
    bool Choice() const { return mUseHighQuality_; }

private:
    void OnDisposed() override;
    void Confirm();

    bool NeedShowPauseUIWhenLoseFocusBak_ = false;
    bool mUseHighQuality_ = false;
    bool mCloseNoSave_ = false;

    View<Button> Panel{this, "Panel"};
    View<Toggle> Btn_Quality_High{this, "Btn_Quality_High"};
    View<Node> Checkmark_High{this, "Checkmark_High"};
    View<Toggle> Btn_Quality_Normal{this, "Btn_Quality_Normal"};
    View<Node> Checkmark_Normal{this, "Checkmark_Normal"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
};
