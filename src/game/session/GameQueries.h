#pragma once

#include "framework/collections/Shared.h"
#include "game/Facets.h"

class StageSkill;

/// A facet of GameManager: what the windows ask about the player and the game, and where they may send the player.
class GameQueries {
public:
    /// The combat power of the hangar and the rankings. A change from the last figure plays the effect "PowerUp",
    /// except on the return from a battle that unlocked a stage.
    int Power();
    /// 0 to 3 and 6, 7: a page of the main menu; 4, 5 and 8: the daily activities, once they are open.
    void GoToTarget(int target);

    /// No skill is new on the first stage.
    bool IsShowNewMark(const StageSkill& skill) const;
    bool IsShowNewMark(const SharedList<StageSkill>& skills) const;
    /// What the stage unlocks, in the table's order; a skill that the stage improves is marked so.
    static SharedList<StageSkill> getUnluckStageSkills(int stage);

    /// The holder of the network's objects, made on first use.
    Handle<Node> NetNode();
    void SetMainMenuActive(bool active);
    void Save();

    // Repairs of archives of older versions, when they are loaded.
    /// Stage 11 did not exist in the archives of version 3: they go back to stage 10.
    static void CheckWrongStage();
    static void ClearStageAwardsGotTag();

    /// The figure that Power last gave; 0 before the first.
    int mTempPower_ = 0;

private:
    Handle<Node> mNetNode_;
};
