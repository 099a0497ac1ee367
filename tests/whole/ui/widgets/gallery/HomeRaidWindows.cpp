// The homeland's raid window, its report and the production window, as the hub opens them.

#include "backend/store/Database.h"
#include "backend/world/HomeBases.h"
#include "engine/core/runtime/Time.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/show/GamePause.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/modes/homeland/HomelandRaid.h"
#include "game/modes/homeland/HomelandStanding.h"
#include "game/state/PlayerProgress.h"
#include "net/http/BackEnd.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Homeland.pb.h"
#include "support/client/ServerStore.h"
#include "support/game/HomeBaseState.h"
#include "support/player/Journey.h"
#include "ui/homeland/HomelandWindows.h"
#include "ui/homeland/UI_HomeAtk.h"
#include "ui/homeland/UI_Home_ATK_End.h"
#include "ui/homeland/UI_Home_Idle.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

/// The base's trophies on the server, as the raid's report reads them, and in the game.
void HoldTrophies(int trophies, int best) {
    backend::Database db(ServerStore());
    HomelandPlayer base = backend::HomeBases::Load(db, BackEnd::UUID()).value_or(HomelandPlayer());
    base.set_rankscore(trophies);
    base.set_highestscore(best);
    backend::HomeBases::Save(db, BackEnd::UUID(), base);
    Manager<HomelandStanding>().mHLRankScore_ = trophies;
    Manager<HomelandStanding>().mHL_HightRankScore_ = best;
}

const AddToGallery kRaids{UI_HomeAtk::kName,
                          {.open =
                               [](Journey&) {
                                   const auto window = homeland_windows::OpenRaids(0);
                                   return window ? Handle<Node>(&window->GetNode()) : Handle<Node>();
                               },
                           .finish =
                               [](Journey& game, const Handle<Node>& window) {
                                   game.RunSeconds(2);
                                   FinishEntrance(game, window);
                               }}};

// After a raid on a computer's opponent that beat two of its three decks, by the hub's player, whose trophies it
// raises; they go back to the hub's after it.
const AddToGallery kReport{
    UI_Home_ATK_End::kName,
    {.before =
         [] {
             InHangar::ReachStage(20);
             HoldTrophies(home_base_state::kTrophies, home_base_state::kBestTrophies);
         },
     .open =
         [](Journey& game) {
             // A computer's opponent of the list that the server offers today, as the raid window raids one.
             std::string target;
             PlaneTcpOp::HomelandQueryList([&](bool ok, int, const std::vector<std::string>& players, auto&&...) {
                 target = ok && !players.empty() ? players.back() : "-";
             });
             if (!game.RunUntil([&] { return !target.empty(); }, 5) || target == "-") return Handle<Node>();
             int64_t start = 0;
             PlaneTcpOp::HomelandInvade(target,
                                        [&](bool ok, bool, const std::string&, int64_t at) { start = ok ? at : -1; });
             if (!game.RunUntil([&] { return start != 0; }, 5)) return Handle<Node>();
             // The time that the battle takes to beat two decks, which the server's report holds it to.
             game.RunSeconds(21);
             Manager<HomelandStanding>().mCurSelectAtkPlayerUUID_ = target;
             Manager<HomelandBoosters>().mHLBattleModeType_ = HomelandBoosters::HLBattleModeType::eAtk;
             Manager<HomelandRaid>().mHLStartGameTime_ = start;
             Manager<HomelandRaid>().mHLDefeatStatusList_ = {true, true, false};
             return OpenByName(UI_Home_ATK_End::kName);
         },
     .finish =
         [](Journey& game, const Handle<Node>&) {
             (void)game.RunUntil([] { return !Journey::FindAll("Btn_Skip").empty(); }, 5);
             game.RunSeconds(1);
         },
     .close =
         [](Journey&, const Handle<Node>& window) {
             UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
             Manager<GamePause>().PauseGame(false, 0.01f);
             Time::SetScale(1.f);
             HoldTrophies(home_base_state::kTrophies, home_base_state::kBestTrophies);
         }}};

const AddToGallery kIdle{UI_Home_Idle::kName, {.before = [] { Running<PlayerProgress>().mAchieveStage_ = 20; }}};

}  // namespace
