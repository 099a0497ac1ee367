// How the leaderboards open, for the gallery.

#include "game/sync/Rankings.h"
#include "support/player/Journey.h"
#include "ui/ranking/UI_ProvingGround_RankingRewards.h"
#include "ui/ranking/UI_Ranking.h"
#include "ui/widgets/gallery/Gallery.h"

// The illegal zone's board as its window opens it, once the rivals' rows and the player's own have come.
const AddToGallery kRanking{
    "UI_Ranking",
    {.before = [] { Running<Rankings>().SetRankHighestScore(3, {.mHighestScore_ = 4200, .mTime_ = 90}); },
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
