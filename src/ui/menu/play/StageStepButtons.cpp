#include "ui/menu/play/StageStepButtons.h"

#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/BattleHandOver.h"
#include "game/flow/CurrentBattle.h"
#include "game/state/PlayerProgress.h"
#include "ui/menu/play/StageSAComponent.h"

int StageStepButtons::StepTarget(int current, int step, int frontier, int visibleCount) {
    const int target = current + step;
    // The last visible entry is the next band's teaser, which the selector does not let the player take either.
    const bool reachable = target >= 0 && target <= frontier && target < visibleCount - 1;
    return reachable ? target : -1;
}

void StageStepButtons::OnStart() {
    if (Btn_PreviousStage) Btn_PreviousStage->OnClick.Add(this, [this] { Step(-1); });
    if (Btn_NextStage) Btn_NextStage->OnClick.Add(this, [this] { Step(1); });
    // The cell sends it after each of its refreshes, whoever changed the stage.
    UI_Manager::Listen(this, "RefreshStageBgShow", [this] { Redraw(); });
    Redraw();
}

int StageStepButtons::Target(int step) const {
    const auto cell = GetNode().GetComponent<StageSAComponent>();
    if (!cell) return -1;
    return StepTarget(Manager<CurrentBattle>().GetCurrentStageIndex(), step, Running<PlayerProgress>().mAchieveStage_,
                      static_cast<int>(cell->Models()->mShowDataList_.size()));
}

void StageStepButtons::Step(int step) {
    const int target = Target(step);
    // The battle on its way would be flown as this stage.
    if (target < 0 || battle_hand_over::UnderWay()) return;
    Manager<CurrentBattle>().SetCurrentStageIndex(target);
    UI_Manager::Refresh("RefreshStageIndex");
}

void StageStepButtons::Redraw() {
    Btn_PreviousStage.SetActive(Target(-1) >= 0);
    Btn_NextStage.SetActive(Target(1) >= 0);
}

REGISTER_CLASS(StageStepButtons, Component);
