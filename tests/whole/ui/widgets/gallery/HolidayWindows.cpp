// The holidays' exchange windows, as the play page's holiday buttons open them while their holiday runs, with a few
// tokens in the bag. The gallery's day of March is no festival's season, so each is started on the server as its
// operator starts one, and comes with the timed refresh; once its picture is taken it ends again, as its season
// does, so that the menu behind the windows after it runs no festival out of season.

#include <doctest/doctest.h>

#include <memory>
#include <vector>

#include "app/LocalServer.h"
#include "data/items/ItemData.h"
#include "data/items/ItemType.h"
#include "engine/core/scene/Scenes.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/EventCounters.h"
#include "game/session/Calendar.h"
#include "game/state/Storage.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/refresh/TimedRefreshInfoManager.h"
#include "protocol/common/Activities.pb.h"
#include "support/player/Journey.h"
#include "ui/activities/holidays/HolidayWindows.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

/// The festival's row started on the server and its record taken with the timed refresh; then the counts of a few
/// exchanges made, and tokens to spend.
template <class Record>
Handle<Node> OpenRunning(Journey& game, std::string_view row, std::shared_ptr<Record> TimedOffers::* record,
                         std::vector<int> EventCounters::* counts, std::vector<int> made, ItemType token, int tokens,
                         std::string_view window) {
    RunEventNow(game, row, [&] { return Running<TimedOffers>().*record != nullptr; });
    Manager<EventCounters>().*counts = std::move(made);
    Running<Storage>().AddBaseItemToStorage(ItemData::Create(token, tokens), false);
    return OpenByName(window);
}

/// Ends the festival that `OpenRunning` started, as its season ends: its run is over on the server, the timed
/// refresh brings that, and the play page made again shows no button of it.
template <class Record>
void EndRunning(Journey& game, const Handle<Node>& window, std::string_view row,
                std::shared_ptr<Record> TimedOffers::* record) {
    UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
    Scenes::Find("LocalServer")->GetComponent<LocalServer>()->Server().StartEventNow(row, 1);
    game.RunSeconds(0.1);
    TimedRefreshInfoManager::GetInstance()->Execute();
    CHECK(game.RunUntil(
        [&] {
            const auto& held = Running<TimedOffers>().*record;
            return !held || static_cast<int64_t>(held->endtime()) <= Calendar::GetTimeStamp(true);
        },
        10));
    ShowPlayPageAgain(game);
}

const AddToGallery kSpringFestival{
    "UI_Holiday_ChineseNewYear",
    {.open =
         [](Journey& game) {
             return OpenRunning(game, "SpringFestival", &TimedOffers::mSpringFestivalData,
                                &EventCounters::mSpringFestivalExchangeTimes_, {2, 0, 0, 0}, ItemType::eLantern, 35,
                                UI_Holiday_ChineseNewYear::NAME);
         },
     .close =
         [](Journey& game, const Handle<Node>& window) {
             EndRunning(game, window, "SpringFestival", &TimedOffers::mSpringFestivalData);
         }}};
const AddToGallery kChristmas{
    "UI_Holiday_Christmas",
    {.open =
         [](Journey& game) {
             return OpenRunning(game, "Christmas", &TimedOffers::mChristmasData,
                                &EventCounters::mChristmasExchangeTimes_, {5, 0, 0, 0}, ItemType::eChristmasStocking,
                                25, UI_Holiday_Christmas::NAME);
         },
     .close = [](Journey& game,
                 const Handle<Node>& window) { EndRunning(game, window, "Christmas", &TimedOffers::mChristmasData); }}};
const AddToGallery kAnniversary{"UI_Holiday_FirstBirthday",
                                {.open =
                                     [](Journey& game) {
                                         return OpenRunning(game, "Anniversary", &TimedOffers::mAnniversaryData,
                                                            &EventCounters::mAnniversaryExchangeTimes_, {0, 0, 0, 0},
                                                            ItemType::eCake, 70, UI_Holiday_FirstBirthday::NAME);
                                     },
                                 .close =
                                     [](Journey& game, const Handle<Node>& window) {
                                         EndRunning(game, window, "Anniversary", &TimedOffers::mAnniversaryData);
                                     }}};

}  // namespace
