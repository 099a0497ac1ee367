/*
 * Shows one of two rate panels and hides the other, chosen by the number given to Init. The close
 * button inside a panel removes the pop-up by its name, while the backdrop and the back key go
 * through CloseWindow; both ways clear the same click flag first.
 */
#include "ui/shop/UI_ChestRate_Popup.h"

#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/sync/PersonFields.h"
#include "ui/widgets/input/BackKeyControl.h"

void ChestRatePanel::OnStart() {
    if (Btn_Close)
        Btn_Close->OnClick.Add(this, [] {
            Manager<CurrentBattle>().IsClickResponse = false;
            UI_Manager::GetInstance()->RemoveWindowByName(UI_ChestRate_Popup::kName, true);
        });
}

// The override without a parameter is empty, so this call is what picks the panel and makes the
// backdrop and back key work.
void UI_ChestRate_Popup::Init(int op) {
    const bool obsidian = op == 0 || op == kObsidian;
    GoldenChestRate.SetActive(!obsidian);
    ObsidianChestRate.SetActive(obsidian);
    if (obsidian && ObsidianChestRate) {
        // The server makes the perfect chest due; its purchase then asks for it by another index.
        const PersonFields& fields = Manager<PersonFields>();
        // Due from the exact number on: with 10 needed, a count of 10 shows the perfect chest's
        // rates and 9 the ordinary ones.
        const bool due = fields.mEpicChest && fields.mCurrentBoxChestNumber >= fields.mEpicChestNumber;
        ObsidianChestRate->Text_TMP_4.SetActive(due);
        ObsidianChestRate->Text_TMP_1.SetActive(!due);
    }
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { CloseWindow(); });
    if (Panel) Panel->OnClick.Add(this, [this](const PointerEvent&) { CloseWindow(); });
}

void UI_ChestRate_Popup::CloseWindow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    Close();
}

void UI_ChestRate_Popup::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(ChestRatePanel, Component);
REGISTER_CLASS(GoldenChestRateSAComponent, ChestRatePanel);
REGISTER_CLASS(ObsidianChestRateSAComponent, ChestRatePanel);
REGISTER_CLASS(UI_ChestRate_Popup, UI_WindowBase);
