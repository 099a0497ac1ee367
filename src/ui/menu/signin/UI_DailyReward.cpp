/*
 * The daily reward window closes from its button, a tap on its panel or the back key, and all
 * three run CloseWindow. The back-key entry that Init makes is taken out again in OnDisposed.
 */
#include "ui/menu/signin/UI_DailyReward.h"

#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Window.h"
#include "game/Facets.h"
#include "game/flow/CurrentBattle.h"
#include "ui/widgets/input/BackKeyControl.h"

void UI_DailyReward::Init() {
    Btn_Close->OnClick.Add(this, [this] { CloseWindow(); });
    Panel->OnClick.Add(this, [this](const PointerEvent&) { CloseWindow(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { CloseWindow(); });
}

void UI_DailyReward::CloseWindow() {
    // Both pointer routes are shut off first, so that a second tap cannot ask for another close
    // while RunOutAction plays.
    Btn_Close->SetInteractable(false);
    Panel->SetEnabled(false);
    Manager<CurrentBattle>().IsClickResponse = false;
    if (const auto window = GetComponent<UI_Window>()) return window->RunOutAction();
    Close(true);
}

void UI_DailyReward::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

void UI_DailyReward::ShowLog(std::string_view text) const {
    Log::Info("[ UI_DailyReward:]{}", text);
}

REGISTER_CLASS(UI_DailyReward, UI_WindowBase);
