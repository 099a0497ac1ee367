/*
 * Raises the reward window above its surroundings, fills in the rank level and grants that rank's
 * gems. Init and InitWithData share the two level texts, and the formatted state of one tells Init
 * whether the opener's data has already arrived. SimulateClick removes the window, and disposal
 * takes back the back-key registration made in Init.
 */
#include "ui/battle/rewards/UI_LevelUp_Reward.h"

#include "engine/core/data/Register.h"
#include "engine/ui/canvas/Canvas.h"
#include "game/flow/ending/SettlementRewards.h"
#include "game/state/PlayerProgress.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

/// Above the settlement's windows.
constexpr int kLowestSortingOrder = 101;

}  // namespace

REGISTER_CLASS(LevelReward_ItemSAComponent, Component);

void UI_LevelUp_Reward::Init() {
    // Only a lower order is raised; a canvas already at 150 keeps 150.
    if (const auto canvas = GetNode().GetComponent<Canvas>(); canvas && canvas->SortingOrder() < kLowestSortingOrder)
        canvas->SetSortingOrder(kLowestSortingOrder);
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), nullptr);
    // Opened by name alone, it shows the rank that the player has, and grants nothing.
    if (Text_TMP_Level_T && !Text_TMP_Level_T->IsFormatted()) {
        const int rank = Running<PlayerProgress>().mRankLevel_;
        Text_TMP_Level_T->Format(rank);
        if (Text_TMP_Level) Text_TMP_Level->SetText(std::to_string(rank));
    }
}

void UI_LevelUp_Reward::InitWithData(int rankLevel) {
    if (Text_TMP_Level_T) Text_TMP_Level_T->Format(rankLevel);
    if (Text_TMP_Level) Text_TMP_Level->SetText(std::to_string(rankLevel));
    // The grant happens on every call, so the opener calls this once for each rank reached.
    settlement::GrantRankUpGems(rankLevel);
}

void UI_LevelUp_Reward::SimulateClick() {
    UI_Manager::GetInstance()->RemoveWindowByObj(Handle(&GetNode()), true);
}

void UI_LevelUp_Reward::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_LevelUp_Reward, UI_WindowBase);
REGISTER_METHODS(UI_LevelUp_Reward, SimulateClick);
