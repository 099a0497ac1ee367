/*
 * Opens the base window through homeland_windows and hands it the details of the base to show;
 * without a window or its UI_HomeDefense, nothing is passed on.
 */
#include "ui/homeland/HomeBaseView.h"

#include "ui/homeland/HomelandWindows.h"
#include "ui/homeland/UI_HomeDefense.h"

namespace home_base_view {

void Open(int type, bool canAttack, int stage, const SharedList<HL_BoosterData>& boosters, int64_t endTime) {
    const Handle<UI_WindowBase> window = homeland_windows::Open("UI_HomeDefense");
    if (const auto view = window ? window->GetComponent<UI_HomeDefense>() : nullptr)
        view->SetOtherPlayerData(type, canAttack, stage, boosters, endTime);
}

}  // namespace home_base_view
