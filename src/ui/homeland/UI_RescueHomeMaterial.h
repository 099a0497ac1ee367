#pragma once

#include <string_view>

#include "engine/ui/controls/Button.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/shop/offers/RescueOffers.h"

class UI_EventExtend;

/// Short of a homeland upgrade material: a shortage pack to buy, or the way into the home base to earn it by raids,
/// by the idle production or from the fort chest.
class UI_RescueHomeMaterial final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_RescueHomeMaterial";
    /// The frames that the hub is given to settle before the source's window opens over it.
    static constexpr int kSourceDelayFrames = 60;

    void Init() override;
    void SetRescueType(RescueType type) { mRSType = type; }

    RescueType mRSType = RescueType::eMaterialBoss;

private:
    void OnDisposed() override;
    void CloseWindow();
    /// Leaves every pop-up for the home base's hub, and opens that window over it.
    static void GoToSource(std::string_view window, bool raidTab);

    View<Button> Btn_Close{this, "Btn_Close"};
    View<UI_EventExtend> Panel{this, "Panel"};
    View<Button> Btn_Buy{this, "Btn_Buy"};
    View<Button> Btn_MD_GoTo{this, "Btn_MD_GoTo"};
    View<Button> Btn_MM_GoTo{this, "Btn_MM_GoTo"};
    View<Button> Btn_EB_GoTo{this, "Btn_EB_GoTo"};
};
