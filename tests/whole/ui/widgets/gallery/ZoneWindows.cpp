// How the illegal zone's and the world boss's windows open, for the gallery.

#include "app/LocalServer.h"
#include "engine/core/scene/Scenes.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/IllegalZone.h"
#include "game/sync/ActivitySchedule.h"
#include "game/sync/Rankings.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "protocol/common/Activities.pb.h"
#include "support/player/Journey.h"
#include "ui/modes/worldboss/UI_WorldBoss.h"
#include "ui/modes/zone/UI_IllegalZone_Main.h"
#include "ui/modes/zone/UI_IllegalZone_Ready.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

constexpr uint32_t kZone = 3;
constexpr uint32_t kWorldBoss = 5;

/// The activity of that kind as the server lists it, started now where the calendar does not run it today.
std::shared_ptr<Activity> Listed(Journey& game, std::string_view event, uint32_t kind) {
    if (!Running<ActivitySchedule>().GetActivityByAcID(kind)) {
        Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().StartEventNow(std::string(event));
        TimedRefreshInfoManager::GetInstance()->Execute();
        static_cast<void>(
            game.RunUntil([kind] { return Running<ActivitySchedule>().GetActivityByAcID(kind) != nullptr; }, 10));
    }
    return Running<ActivitySchedule>().GetActivityByAcID(kind);
}

/// The zone's board among the player's own rankings.
constexpr int kZoneRanking = 3;

/// Two levels flown, and the best of their scores offered to the zone's board as each battle's end offers it.
void TwoLevelsCleared() {
    IllegalZone& zone = Manager<IllegalZone>();
    zone.mIllegalZoneArchivedCount_ = 2;
    zone.mIllegalZoneMaxStagePointList_ = {1840, 2310};
    Running<Rankings>().SetRankHighestScore(kZoneRanking, {.mHighestScore_ = 2310});
}

}  // namespace

// The map of a player who has cleared two levels: the third is the current one.
const AddToGallery kIllegalZoneMain{"UI_IllegalZone_Main",
                                    {.before = &TwoLevelsCleared, .open = [](Journey& game) {
                                         const auto zone = Listed(game, "IllegalZone", kZone);
                                         const auto window = UI_Manager::Open<UI_IllegalZone_Main>();
                                         if (window) window->InitWithData(zone);
                                         return window ? Handle<Node>(&window->GetNode()) : Handle<Node>();
                                     }}};

// The second level's entry, as its cell opens it: cleared, with its best points.
const AddToGallery kIllegalZoneReady{"UI_IllegalZone_Ready",
                                     {.before = &TwoLevelsCleared, .open = [](Journey& game) {
                                          const auto zone = Listed(game, "IllegalZone", kZone);
                                          const auto window = UI_Manager::Open<UI_IllegalZone_Ready>();
                                          if (window) window->InitWithData(zone, 4, 1);
                                          return window ? Handle<Node>(&window->GetNode()) : Handle<Node>();
                                      }}};

// The world boss on a day of its fight, for a player on its board.
const AddToGallery kWorldBossWindow{
    "UI_WorldBoss",
    {.before = [] { Running<Rankings>().mAllSelfRankInfo[kWorldBoss] = {.mHighestScore_ = 1'234'567, .mRank_ = 17}; },
     .open =
         [](Journey& game) {
             const auto boss = Listed(game, "WorldBoss", kWorldBoss);
             const auto window = UI_Manager::Open<UI_WorldBoss>();
             if (window) window->OnInit(boss);
             return window ? Handle<Node>(&window->GetNode()) : Handle<Node>();
         }}};
