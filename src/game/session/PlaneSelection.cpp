#include "game/session/PlaneSelection.h"

#include "game/flow/CurrentBattle.h"

int PlaneSelection::GetCurSelectedPlaneIndex() const {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    const GameState state = battle.GetGameState();
    const int chosen = battle.IsBallActivity() ? mHB_CurSelectedPlaneIndex_ : mCurSelectedPlaneIndex_;
    if (battle.IsMode(GameModeType::eEndlessMode) && state == GameState::ePlaying) {
        return EndlessRunningPlaneIndex >= 0 ? EndlessRunningPlaneIndex : chosen;
    }
    const bool isFlying = state == GameState::ePlaying || state == GameState::ePlayingNotControl;
    const int flown = isFlying && battle.mFirstPlayTag_ ? static_cast<int>(PlaneType::PlaneThunder) : chosen;
    // After the revival with a lent plane the index reads as 11, whichever plane was lent; the stores and the
    // server have always seen it so.
    return mTrialPlaneRevivedTag_ && state != GameState::eNormal ? kTrialPlaneIndex : flown;
}

PlaneType PlaneSelection::TrialPlane() const {
    switch (mShowTutorialPlaneControl_) {
        case 1:
            return PlaneType::PlaneGrey;
        case 2:
            return PlaneType::PlaneDarkblade;
        case 3:
            return PlaneType::PlaneLightWing;
        case 4:
            return PlaneType::PlaneSage;
        default:
            return PlaneType::PlaneMagicMirror;
    }
}
