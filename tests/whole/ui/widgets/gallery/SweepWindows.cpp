// How the sweeps' windows open, for the gallery.

#include "data/items/ItemData.h"
#include "game/modes/sweep/SweepData.h"
#include "game/session/Calendar.h"
#include "game/state/PlayerProgress.h"
#include "game/state/battle/Sweeps.h"
#include "support/player/Journey.h"
#include "ui/modes/sweep/UI_Sweep_Over.h"
#include "ui/modes/sweep/UI_Sweep_SelectPlane.h"
#include "whole/ui/widgets/gallery/Gallery.h"

// An endless sweep collected from the endless window, once its count-up has ended.
const AddToGallery kSweepOver{
    "UI_Sweep_Over",
    {.before = [] { Running<PlayerProgress>().mRankExp_ = 0; },
     .open =
         [](Journey&) {
             const auto window =
                 UI_Sweep_Over::Show(SweepType::ST_endless,
                                     {ItemData::CreateGoldItem(2400), ItemData::Create(ItemType::eMaterialWeapon, 6),
                                      ItemData::Create(ItemType::eDiamond, 20)},
                                     60, 0, 1);
             return window ? Handle<Node>(&window->GetNode()) : Handle<Node>();
         },
     .finish =
         [](Journey& game, const Handle<Node>& window) {
             const auto over = window ? window->GetComponent<UI_Sweep_Over>() : Handle<UI_Sweep_Over>();
             static_cast<void>(game.RunUntil([&] { return !over || over->CanQuit(); }, 10));
             FinishEntrance(game, window);
         }}};

// The endless sweep's choice of plane, as the endless window opens it: the first plane idle and its time told.
const AddToGallery kSweepSelectPlane{"UI_Sweep_SelectPlane", {.open = [](Journey&) {
                                         const auto window = UI_Sweep_SelectPlane::Show(SweepType::ST_endless, 0);
                                         return window ? Handle<Node>(&window->GetNode()) : Handle<Node>();
                                     }}};

// The campaign's sweeps of a player among the hard stages, with one sweep finished and one under way.
const AddToGallery kMopUp{"UI_MopUp", {.before = [] {
                              Running<PlayerProgress>().mAchieveStage_ = 20;
                              const int64_t now = Calendar::GetTimeStamp(false);
                              auto done = std::make_shared<SweepData>();
                              done->Init(0, now - 4000, 3600, SweepType::ST_MainTrace, 2);
                              Running<Sweeps>().AddSweepData(102, done);
                              auto running = std::make_shared<SweepData>();
                              running->Init(1, now - 1200, 3600, SweepType::ST_MainTrace, 4);
                              Running<Sweeps>().AddSweepData(104, running);
                          }}};
