#include "ui/homeland/HomeBaseView.h"

#include "framework/NotBuiltYet.h"
#include "ui/homeland/HomelandWindows.h"

namespace home_base_view {

void Open(int type, bool canAttack, int stage, const SharedList<HL_BoosterData>& boosters, int64_t endTime) {
    (void)type, (void)canAttack, (void)stage, (void)boosters, (void)endTime;
    if (homeland_windows::Open("UI_HomeDefense")) NotBuiltYet("UI_HomeDefense::SetOtherPlayerData");
}

}  // namespace home_base_view
