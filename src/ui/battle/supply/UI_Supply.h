#pragma once

#include <string_view>

#include "framework/windows/UI_WindowBase.h"
#include "ui/battle/supply/SupplyPanels.h"

/// A supplier's visit between waves: the angel gives a skill, the devil sells one for HP, and the master, after an
/// angel, a boost for a ticket or a video. The supplier's timeline loops until the window has gone.
class UI_Supply final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Supply";

    // The opener calls one, right after creating the window.
    void ShowAngel();
    void ShowDevil();
    void ShowMaster();

    void Init() override;

    Handle<NomarlSupplySAComponent> Angel() const { return *NomarlSupply; }
    Handle<ArmsDealersSAComponent> Devil() const { return *ArmsDealers; }
    Handle<VideoSupplySAComponent> Master() const { return *VideoSupply; }

    /// The master's stage from which it follows an angel.
    static int PowerUpStage();
    /// The time scale of a fast-forwarded scene.
    static constexpr float kSpeedUpScale = 4.f;

private:
    void OnDisposed() override;
    void Leave();
    void StopSpeedUp();
    void RestoreSpeedUp();
    void AngelEnd();
    void DevilEnd();

    bool NeedShowPauseUIWhenLoseFocusBak_ = false;
    bool mNotCallDestoryPause_ = false;

    View<NomarlSupplySAComponent> NomarlSupply{this, "NomarlSupply"};
    View<VideoSupplySAComponent> VideoSupply{this, "VideoSupply"};
    View<ArmsDealersSAComponent> ArmsDealers{this, "ArmsDealers"};
    View<Panel_Item_Supply_DescSAComponent> Panel_Item_Supply_Desc{this, "Panel_Item_Supply_Desc"};
};
