// How the ball activity's windows open, for the gallery.

#include "data/hangar/PlayerPlaneData.h"
#include "game/modes/HitBallPass.h"
#include "game/state/Roster.h"
#include "support/player/Journey.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

/// The second plane of the hangar, which the player of these windows has and has flown today.
constexpr int kFlownPlane = 3;

PlayerPlaneData& FlownPlane() {
    return *Running<Roster>().GetAllPlaneDataDic()[kFlownPlane];
}

/// Halfway along the pass, with two of the day's games left: the one game of the day was flown with a plane of the
/// player's own. The bonus planes come in the order that puts them on the ball's page in the hangar's order, as the
/// plane choice lists them.
void HalfwayThrough() {
    HitBallPass& pass = Manager<HitBallPass>();
    pass.mHB_MainScore_ = 700;
    pass.mHB_EnterBallActivityVaildTimes_ = 2;
    pass.mHB_BonusPlaneIDs_ = {0, 2, 1};
    FlownPlane().mGotTag_ = true;
    pass.mHB_HadUsedPlaneID_ = {kFlownPlane};
    pass.mHB_BP_NormalGettedRewardIndexex_ = {0, 1};
}

/// The plane lent for the day's flown game goes back once the window has closed.
GalleryEntry Halfway(GalleryEntry entry) {
    return PutBackAfter(std::move(entry), [] { return KeepAsIs(FlownPlane().mGotTag_); });
}

}  // namespace

const AddToGallery kBattingMaster{"UI_BattingMaster", Halfway({.before = &HalfwayThrough})};
const AddToGallery kBattingMasterPlanes{"UI_BattingMaster_SelectPlane", Halfway({.before = &HalfwayThrough})};
// Once it has slid to the highest level with something to claim, as it does on opening.
const AddToGallery kBattingMasterPass{
    "UI_BattingMaster_EventPass",
    Halfway({.before = &HalfwayThrough, .finish = [](Journey& game, const Handle<Node>&) { game.RunSeconds(1.2); }})};
