#pragma once

#include "engine/ui/controls/Button.h"
#include "framework/Prelude.h"

/// The chevrons beside the play page's stage: each makes the neighbouring stage the one that the next battle uses,
/// as picking it in the selector would. Only a stage that the player has reached can be taken, never the teaser of
/// the next band, so a chevron shows only while there is such a stage on its side. Beside the stage cell, on its node.
class StageStepButtons final : public Component {
public:
    /// The stage that a step takes the player to, or -1 when there is none that way.
    static int StepTarget(int current, int step, int frontier, int visibleCount);

    View<Button> Btn_PreviousStage{this, "Btn_PreviousStage"};
    View<Button> Btn_NextStage{this, "Btn_NextStage"};

private:
    void OnStart() override;
    void Step(int step);
    void Redraw();
    int Target(int step) const;
};
