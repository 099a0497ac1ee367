// How the proving ground's windows open, for the gallery.

#include "data/items/ItemType.h"
#include "game/modes/TrialField.h"
#include "game/state/Storage.h"
#include "support/player/Journey.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

/// A player who has passed the first level, with a pass and some tuning cards.
void FirstLevelPassed() {
    TrialField& trial = Manager<TrialField>();
    trial.mTrialFieldCurrentPassTallLevelNum_ = 1;
    trial.UpdateTrialFieldLevelTallScore(0, 18'400);
    trial.mTrialFieldCurrentSelectLevelNum_ = 1;
    trial.mTrialFieldPlaneHpLv_ = 2;
    Running<Storage>().AddItemToStorage(ItemType::eTrialFieldTicket, 1, true);
    Running<Storage>().AddItemToStorage(ItemType::eTrialFieldUpgradeCard, 3, true);
}

}  // namespace

const AddToGallery kProvingGroundMain{"UI_ProvingGround_Main", {.before = &FirstLevelPassed}};
const AddToGallery kProvingGroundLevel{"UI_ProvingGround_LevelInfo", {.before = &FirstLevelPassed}};
const AddToGallery kProvingGroundUpgrade{"UI_ProvingGround_PlaneUpgrade", {.before = &FirstLevelPassed}};
