// How the ball activity's windows open, for the gallery.

#include "game/modes/HitBallPass.h"
#include "support/player/Journey.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

/// Halfway along the pass, with two of the day's games left.
void HalfwayThrough() {
    HitBallPass& pass = Manager<HitBallPass>();
    pass.mHB_MainScore_ = 700;
    pass.mHB_EnterBallActivityVaildTimes_ = 2;
    pass.mHB_BonusPlaneIDs_ = {0, 1, 2};
    pass.mHB_HadUsedPlaneID_ = {1};
    pass.mHB_BP_NormalGettedRewardIndexex_ = {0, 1};
}

}  // namespace

const AddToGallery kBattingMaster{"UI_BattingMaster", {.before = &HalfwayThrough}};
const AddToGallery kBattingMasterPlanes{"UI_BattingMaster_SelectPlane", {.before = &HalfwayThrough}};
// Once it has slid to the highest level with something to claim, as it does on opening.
const AddToGallery kBattingMasterPass{
    "UI_BattingMaster_EventPass",
    {.before = &HalfwayThrough, .finish = [](Journey& game, const Handle<Node>&) { game.RunSeconds(1.2); }}};
