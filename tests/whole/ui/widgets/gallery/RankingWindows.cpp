// How the leaderboards open, for the gallery.

#include "data/stages/StageData.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/StageRecords.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/sync/Rankings.h"
#include "support/player/Journey.h"
#include "ui/ranking/UI_Ranking.h"
#include "whole/ui/widgets/gallery/Gallery.h"

// The illegal zone's board as its window opens it, once the rivals' rows and the player's own have come: the player's
// best is that of the zone's map and its second level, 2310 points.
const AddToGallery kRanking{
    "UI_Ranking",
    {.before = [] { Running<Rankings>().SetRankHighestScore(3, {.mHighestScore_ = 2310, .mTime_ = 90}); },
     .open =
         [](Journey&) {
             const Handle<Node> window = OpenByName(UI_Ranking::kName);
             WindowPart<UI_Ranking>(window).InitRankIndex(3);
             return window;
         },
     .finish =
         [](Journey& game, const Handle<Node>& window) {
             static_cast<void>(game.RunUntil([&] { return !WindowPart<UI_Ranking>(window).Rows().empty(); }, 10));
             game.RunSeconds(1);
         }}};

// The ranking of the first stage, passed long ago: the fastest passes over the player's own time, slower than all of
// theirs, so that the player's row stands beyond the board, as every board writes a place past its end.
const AddToGallery kLevelRank{"UI_LevelRank",
                              {.before =
                                   [] {
                                       Running<PlayerProgress>().mAchieveStage_ = 6;
                                       Manager<CurrentBattle>().mCurrentStageIndex_ = 0;
                                       if (const auto stage = Running<StageCatalogue>().GetStageData(0))
                                           Manager<StageRecords>().mFastestPassStageRankDic[stage->mSortId_] =
                                               5 * 60 + 5;
                                   },
                               .finish = [](Journey& game, const Handle<Node>&) { game.RunSeconds(2); }}};
