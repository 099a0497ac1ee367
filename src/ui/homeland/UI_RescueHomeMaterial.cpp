/*
 * Wires the shortage pop-up's buttons to three outcomes: closing, opening the purchase window, or
 * leaving for a homeland window. Leaving empties the pop-up layer, raises the homeland curtain and
 * goes on in callbacks: the curtain's destruction opens the hub, the hub's creation starts a frame
 * delay, and the end of the delay opens the requested window. None of those callbacks touches this
 * pop-up, which may be gone by then.
 */
#include "ui/homeland/UI_RescueHomeMaterial.h"

#include "engine/core/data/Register.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/DelayedActions.h"
#include "ui/homeland/HomelandWindows.h"
#include "ui/homeland/UI_Home_Initial.h"
#include "ui/loading/UI_Loading_Home.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

constexpr std::string_view kRaids = "UI_HomeAtk";
constexpr int kAttackTab = 0;
constexpr std::string_view kIdle = "UI_Home_Idle";
constexpr std::string_view kFortChest = "UI_Home_FortChest";

}  // namespace

void UI_RescueHomeMaterial::Init() {
    if (Btn_Close) Btn_Close->OnClick.Add(this, [this] { CloseWindow(); });
    if (Panel) Panel->OnClick.Add(this, [this](const auto&) { CloseWindow(); });
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { CloseWindow(); });
    if (Btn_Buy) {
        // The type is read at the click, so a SetRescueType made after Init still reaches the
        // purchase window.
        Btn_Buy->OnClick.Add(this, [this] {
            if (const auto buy = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_RescueBuy>(UI_RescueBuy::kName))
                buy->mType = mRSType;
        });
    }
    if (Btn_MD_GoTo) Btn_MD_GoTo->OnClick.Add(this, [] { GoToSource(kRaids, true); });
    if (Btn_MM_GoTo) Btn_MM_GoTo->OnClick.Add(this, [] { GoToSource(kIdle, false); });
    if (Btn_EB_GoTo) Btn_EB_GoTo->OnClick.Add(this, [] { GoToSource(kFortChest, false); });
}

void UI_RescueHomeMaterial::GoToSource(std::string_view window, bool raidTab) {
    UI_Manager::Refresh("HL_PlatformGoDown");
    // The curtain below joins this same layer, so the layer has to be emptied first or the curtain
    // would go with it.
    UI_Manager::GetInstance()->RemoveAllWindowByLayerName(UILayer::kPopUp);
    // The name is copied into a string because the callback runs after this call has returned and
    // must own its text.
    UI_Loading_Home::PopHomelandLoading([source = std::string(window), raidTab] {
        // This runs when the curtain is destroyed, which can also happen while the managers are
        // going away.
        if (!HasManager()) return;
        const auto hub = homeland_windows::Open(UI_Home_Initial::NAME).As<UI_Home_Initial>();
        if (!hub) return;
        hub->SetCreateCallback([source, raidTab, hub] {
            Manager<DelayedActions>().PushActionDelayFrame(
                [source, raidTab, hub] {
                    // The wait outlives the hub: left meanwhile, or gone with the scene of a raid begun from it,
                    // it takes its source with it, which would open over whatever came next.
                    if (!hub) return;
                    if (raidTab) {
                        homeland_windows::OpenRaids(kAttackTab);
                    } else {
                        homeland_windows::Open(source);
                    }
                },
                kSourceDelayFrames);
        });
    });
}

void UI_RescueHomeMaterial::CloseWindow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    if (const auto window = GetComponent<UI_Window>()) {
        window->RunOutAction();
    } else {
        Close();
    }
}

void UI_RescueHomeMaterial::OnDisposed() {
    // Undoes the registration from Init, whose handler captures this and must not outlive the
    // window.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_RescueHomeMaterial, UI_WindowBase);
