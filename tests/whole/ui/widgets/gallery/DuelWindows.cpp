// How the duels' windows and the activities' ready screen open, for the gallery.

#include "chat/PvpMatch.h"
#include "game/modes/PvpStanding.h"
#include "game/session/Calendar.h"
#include "game/state/PlayerProfile.h"
#include "game/sync/Rankings.h"
#include "net/http/BackEndEnvelope.h"
#include "protocol/common/Activities.pb.h"
#include "support/player/Journey.h"
#include "ui/activities/UI_Activity_Ready.h"
#include "ui/pvp/UI_PvpEnd.h"
#include "ui/pvp/UI_PvpMatch.h"
#include "whole/ui/widgets/gallery/Gallery.h"

// The chase's ready screen as its tile opens it, with three free entries and a best score on the board.
const AddToGallery kActivityReady{
    "UI_Activity_Ready",
    {.before = [] { Running<Rankings>().SetRankHighestScore(1, {.mHighestScore_ = 1800, .mTime_ = 60}); },
     .open =
         [](Journey&) {
             auto chase = std::make_shared<Activity>();
             chase->set_id("1");
             chase->set_activityid(1);
             chase->set_title("Activity.Chase.Name");
             chase->set_diamondcount(50);
             chase->set_maxnumber(3);
             chase->set_maxbuynumber(2);
             chase->set_endtime(static_cast<uint64_t>(Calendar::GetTimeStamp(true)) + 86'400'000);
             const Handle<Node> window = OpenByName(UI_Activity_Ready::kName);
             WindowPart<UI_Activity_Ready>(window).InitWith(chase);
             return window;
         }}};

// The duel pass as the duel menu opens it, for a player who has won a few duels: the levels that the wins reached
// wait to be claimed.
const AddToGallery kPvpPass{"UI_PvpBattlePass", {.before = [] { Manager<PvpStanding>().mPvpWins_ = 5; }}};

// A room of the player's own, waiting with its number for the rival.
const AddToGallery kPvpMatch{"UI_PvpMatch", {.open = [](Journey&) {
                                 const Handle<Node> window = OpenByName(UI_PvpMatch::kName);
                                 WindowPart<UI_PvpMatch>(window).OnInit(
                                     "17", PvpModeType::eFriendshipPvp, PvpLevelDataType::eCoinLevel,
                                     PvpFriendlyType::eCoin1000, true, false, false, false);
                                 return window;
                             }}};

// A won duel of a 5000 room: both players' waves counted up, the outcome and the prize of 8750 gold. The match names
// the player as the profile does, and the rival as the server named it.
const AddToGallery kPvpEnd{"UI_PvpEnd",
                           {.open =
                                [](Journey&) {
                                    PvpMatch::PlayerStates players;
                                    auto own = std::make_shared<PvpInfo>();
                                    own->mName_ = Running<PlayerProfile>().mNameStr_;
                                    own->mCurWave_ = 18;
                                    players[BackEndEnvelope::UUID()] = own;
                                    auto rival = std::make_shared<PvpInfo>();
                                    rival->mName_ = "StormJet6";
                                    rival->mCurWave_ = 14;
                                    players["rival"] = rival;
                                    PvpMatch::mPvpFriendlyType_ = PvpFriendlyType::eCoin5000;
                                    const Handle<Node> window = OpenByName(UI_PvpEnd::kName);
                                    WindowPart<UI_PvpEnd>(window).OnInit(true, &players);
                                    return window;
                                },
                            // The local server saw no such duel and pays nothing for it: the gallery answers
                            // for it, as the server answers a duel that it judged.
                            .finish =
                                [](Journey& game, const Handle<Node>& window) {
                                    game.RunSeconds(4);
                                    // A prize already shown has put the stake back to none, and this shows nothing.
                                    if (window) WindowPart<UI_PvpEnd>(window).OnInitRewardItem(true);
                                    game.RunSeconds(0.5);
                                }}};
