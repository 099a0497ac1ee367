/*
 * Registers the activities window with the back key, keeps its panel below the display notch, and
 * on disposal takes the registration back and flags the return from the activities for the main
 * menu.
 */
#include "ui/menu/activities/UI_Daily_Activities.h"

#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/ui/screens/DisplayNotch.h"
#include "game/session/MainMenuFlags.h"
#include "ui/widgets/input/BackKeyControl.h"

void UI_Daily_Activities::Init() {
    // The back key does nothing here; the page's own button closes it.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), nullptr);
    if (const auto notch = *DisplayNotch::sHeight) {
        // A notch of 90 lowers the panel's top edge by 90 and leaves its bottom edge where it was.
        if (const auto rect = Panel->GetComponent<UiRect>())
            rect->SetOffsets(rect->OffsetMin(), rect->OffsetMax() - Vec2(0.f, static_cast<float>(*notch)));
    }
    Activity->Btn_Back->OnClick.Add(this, [this] { Close(true); });
}

void UI_Daily_Activities::OnDisposed() {
    if (HasManager()) Manager<MainMenuFlags>().IsBackFromActivity = true;
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_Daily_Activities, UI_WindowBase);
