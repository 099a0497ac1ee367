/*
 * Opens the homeland's pop-ups through the window manager and guards the viewing of a base.
 * BeginAskingForBase and EndAskingForBase bracket the request to the server. MayShowBase belongs
 * in the answer, since a battle may have begun while the request was on its way.
 */
#include "ui/homeland/HomelandWindows.h"

#include "framework/windows/UI_Manager.h"
#include "game/flow/BattleHandOver.h"
#include "game/flow/CurrentBattle.h"
#include "ops/ClaimsOnTheirWay.h"
#include "ui/homeland/UI_HomeAtk.h"

namespace homeland_windows {

namespace {

// The one key under which an ask is booked; Begin and End must use the same, or an ask would stay
// open.
constexpr std::string_view kBaseAsked = "homeland base view";

}  // namespace

Handle<UI_WindowBase> Open(std::string_view name) {
    const auto windows = UI_Manager::GetInstance();
    return windows ? windows->CreateAndAddWindowByName<UI_WindowBase>(name, UILayer::kPopUp,
                                                                      UI_Manager::UIAddType::eSuperposition)
                   : nullptr;
}

Handle<UI_WindowBase> OpenRaids(int panel) {
    // The raid window reads the tab to show when it starts, one frame on.
    const Handle<UI_WindowBase> window = Open(UI_HomeAtk::kName);
    if (const auto raids = window ? window->GetComponent<UI_HomeAtk>() : nullptr) raids->InitWith(panel);
    return window;
}

bool MayShowBase() {
    return Manager<CurrentBattle>().GetGameState() == GameState::eNormal && !battle_hand_over::UnderWay();
}

bool BeginAskingForBase() {
    return ClaimsOnTheirWay::Begin(std::string(kBaseAsked));
}

void EndAskingForBase() {
    ClaimsOnTheirWay::End(std::string(kBaseAsked));
}

}  // namespace homeland_windows
