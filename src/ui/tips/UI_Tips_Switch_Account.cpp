/*
 * Sets the time scale to 0 on opening, and to 1 after closing.
 */
#include "ui/tips/UI_Tips_Switch_Account.h"

#include "engine/core/data/Register.h"

void UI_Tips_Switch_Account::Init() {
    Time::SetScale(0.f);
    Btn_Confirm->OnClick.Add(this, [this] {
        Close();
        Time::SetScale(1.f);
    });
}

REGISTER_CLASS(UI_Tips_Switch_Account, UI_WindowBase);
