// How the proving ground's windows open, for the gallery.

#include "data/items/ItemType.h"
#include "data/profile/PlayerInfo.h"
#include "game/modes/TrialField.h"
#include "game/state/Storage.h"
#include "game/sync/RankingRelay.h"
#include "game/sync/Rankings.h"
#include "support/player/Journey.h"
#include "whole/ui/modes/SweepServer.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

constexpr int kFirstLevelScore = 18'400;

/// A player who has passed the first level, with a pass and some tuning cards.
void FirstLevelPassed() {
    TrialField& trial = Manager<TrialField>();
    trial.mTrialFieldCurrentPassTallLevelNum_ = 1;
    trial.UpdateTrialFieldLevelTallScore(0, kFirstLevelScore);
    trial.mTrialFieldCurrentSelectLevelNum_ = 1;
    trial.mTrialFieldPlaneHpLv_ = 2;
    Running<Storage>().AddItemToStorage(ItemType::eTrialFieldTicket, 1, true);
    Running<Storage>().AddItemToStorage(ItemType::eTrialFieldUpgradeCard, 3, true);
}

/// The hub, once the first level's score has reached the server and its board, as the end of that level's battle
/// sends them: the header's place is then the player's place on the board.
Handle<Node> OpenWithScoreOnBoard(Journey& game) {
    OnServer([](backend::Ledger&, PlaneTcp::Person& record) {
        TrialFieldData& data = *record.mutable_trialfielddata();
        data.set_currentpasstalllevelnum(1);
        data.clear_leveltallscore();
        data.add_leveltallscore(kFirstLevelScore);
    });
    bool committed = false;
    const auto self = Rankings::GetPlayerSelfInfo();
    RankingRelay::CommitRankingList(RankType::RT_TrialField, Manager<TrialField>().GetTrialFieldTotalScore(),
                                    self ? self->mIconIndex_ : 0, "", self ? self->mNameStr_ : std::string(),
                                    [&committed](bool, int) { committed = true; });
    static_cast<void>(game.RunUntil([&committed] { return committed; }, 10));
    return OpenByName("UI_ProvingGround_Main");
}

}  // namespace

const AddToGallery kProvingGroundMain{"UI_ProvingGround_Main",
                                      {.before = &FirstLevelPassed, .open = &OpenWithScoreOnBoard}};
const AddToGallery kProvingGroundLevel{"UI_ProvingGround_LevelInfo", {.before = &FirstLevelPassed}};
const AddToGallery kProvingGroundUpgrade{"UI_ProvingGround_PlaneUpgrade", {.before = &FirstLevelPassed}};
