// How the expedition's windows and the formation cruise open, for the gallery.

#include <optional>

#include "data/expedition/ExpeditionModeData.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/expedition/ExpeditionMap.h"
#include "game/modes/expedition/ExpeditionRun.h"
#include "game/session/Calendar.h"
#include "ops/PlaneTcpOp.h"
#include "support/player/Journey.h"
#include "ui/modes/expedition/ExpeditionPopUps.h"
#include "ui/modes/expedition/UI_Expedition_Difficulty.h"
#include "ui/modes/expedition/UI_Expedition_Main.h"
#include "ui/modes/expedition/UI_Expedition_OpenChest.h"
#include "ui/modes/expedition/UI_Expedition_Start.h"
#include "ui/rewards/UI_GotItem.h"
#include "whole/ui/modes/ServerRecord.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

/// A run, on easy unless said otherwise, two cells in: the start and the cell above it passed.
void RunUnderWay(int difficulty = 0) {
    ExpeditionRun& run = Manager<ExpeditionRun>();
    run.mCurrentDifficult_ = difficulty;
    ExpeditionMap& map = Manager<ExpeditionMap>();
    map.mExpeditionModeDataArrayList_.clear();
    map.CreateExpeditionModeDataArrayByRule();
    for (const auto& place : {std::pair{2, 9}, std::pair{2, 8}}) {
        map.mCurrentExpeditionModeData_ = map.GetExpeditionDataByPos(place.first, place.second);
        map.DoPassLevelLogicByExpeditionMode();
    }
}

const uint64_t kInThreeDays = 3ull * 86400 * 1000;

}  // namespace

// The map as the activity list opens it for a run under way: the cells drawn as their pictures come.
const AddToGallery kExpeditionMain{
    "UI_Expedition_Main",
    {.before = [] { RunUnderWay(); },
     .open =
         [](Journey&) {
             const auto map = UI_Manager::Open<UI_Expedition_Main>();
             if (map)
                 map->SetActivityEndTime(static_cast<uint64_t>(Calendar::GetTimeStamp(true)) + kInThreeDays, false);
             return map ? Handle<Node>(&map->GetNode()) : Handle<Node>();
         },
     .finish = [](Journey& game, const Handle<Node>&) { game.RunSeconds(2); }}};

// The choice of a difficulty at the start of a period, easy already completed.
const AddToGallery kExpeditionDifficulty{
    "UI_Expedition_Difficulty",
    {.before =
         [] {
             ExpeditionRun& run = Manager<ExpeditionRun>();
             run.mCurrentDifficult_ = -1;
             run.mdiffDifficultDic_ = {{0, true}, {1, false}, {2, false}};
         },
     .open =
         [](Journey&) {
             const auto window = UI_Manager::Open<UI_Expedition_Difficulty>();
             if (window) window->SetActivityEndTime(static_cast<uint64_t>(Calendar::GetTimeStamp(true)) + kInThreeDays);
             return window ? Handle<Node>(&window->GetNode()) : Handle<Node>();
         }}};

// The event of an angel's cell, as the map opens it.
const AddToGallery kExpeditionStart{"UI_Expedition_Start",
                                    {.before =
                                         [] {
                                             RunUnderWay();
                                             ExpeditionMap& map = Manager<ExpeditionMap>();
                                             const auto cell = map.GetExpeditionDataByPos(2, 7);
                                             cell->mExpeditionEventType_ = ExpeditionEventType::eAngel;
                                             map.mCurrentExpeditionModeData_ = cell;
                                         },
                                     .open =
                                         [](Journey&) {
                                             const auto window = UI_Manager::Open<UI_Expedition_Start>();
                                             if (window)
                                                 window->mExpData_ =
                                                     Manager<ExpeditionMap>().mCurrentExpeditionModeData_;
                                             return window ? Handle<Node>(&window->GetNode()) : Handle<Node>();
                                         },
                                     .finish = [](Journey& game, const Handle<Node>&) { game.RunSeconds(1); }}};

// The box of the hard difficulty, from the map's box buttons.
const AddToGallery kExpeditionReward{"UI_Expedition_Reward", {.open = [](Journey&) {
                                         const auto window = UI_Manager::Open<UI_Expedition_Reward>();
                                         if (window) window->OnInit(2);
                                         return window ? Handle<Node>(&window->GetNode()) : Handle<Node>();
                                     }}};

// The wait right after a lost battle: an hour, and 60 gems.
const AddToGallery kExpeditionWait{"UI_Expedition_WaitResurrection", {.before = [] {
                                       ExpeditionRun& run = Manager<ExpeditionRun>();
                                       run.mIsNeedRevive_ = true;
                                       run.mReviveCount_ = 0;
                                       run.mReviveTime_ = Calendar::GetTimeStamp(false);
                                   }}};

// The box of the normal difficulty, which the map opens by itself once the run's boss is beaten: the box opens, and
// the goods that the server gave come over it.
const AddToGallery kExpeditionOpenChest{
    "UI_Expedition_OpenChest",
    {.before =
         [] {
             RunUnderWay(1);
             Manager<ExpeditionRun>().mIsAllPass_ = true;
             BossFoughtOnServer(1);
         },
     .open =
         [](Journey& game) {
             // The battle's end uploads the run, its boss beaten, before the map comes back.
             std::optional<bool> uploaded;
             PlaneTcpOp::ExpeditionAboutData(
                 nullptr, [&](bool success, const RewardItems*) { uploaded = success; }, false);
             static_cast<void>(game.RunUntil([&] { return uploaded.has_value(); }, 10));
             const auto map = UI_Manager::Open<UI_Expedition_Main>();
             if (map)
                 map->SetActivityEndTime(static_cast<uint64_t>(Calendar::GetTimeStamp(true)) + kInThreeDays, false);
             static_cast<void>(game.RunUntil([] { return bool(UI_Manager::Find<UI_Expedition_OpenChest>()); }, 5));
             const auto chest = UI_Manager::Find<UI_Expedition_OpenChest>();
             return chest ? Handle<Node>(&chest->GetNode()) : Handle<Node>();
         },
     .finish =
         [](Journey& game, const Handle<Node>&) {
             static_cast<void>(game.RunUntil(
                 [] {
                     const auto got = UI_Manager::Find<UI_GotItem>();
                     return got && !got->Shown().empty();
                 },
                 10));
             game.RunSeconds(2);
         },
     // The goods' pop-up takes the box and the map with it, as the player's tap does.
     .close =
         [](Journey& game, const Handle<Node>&) {
             UI_Manager::GetInstance()->RemoveWindowByName("UI_GotItem");
             game.RunSeconds(0.5);
         }}};
