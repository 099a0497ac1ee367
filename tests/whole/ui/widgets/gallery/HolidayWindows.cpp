// The holidays' exchange windows, as the play page's holiday buttons open them while their holiday runs, with a few
// tokens in the bag.

#include <memory>

#include "data/items/ItemData.h"
#include "data/items/ItemType.h"
#include "game/offers/EventCounters.h"
#include "game/session/Calendar.h"
#include "game/state/Storage.h"
#include "game/sync/TimedOffers.h"
#include "protocol/common/Activities.pb.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

constexpr uint64_t kDayMillis = 86'400'000;

/// The holiday runs from yesterday for three more days; its counts are the table's length, as the login gives them.
void Give(ItemType token, int count) {
    Running<Storage>().AddBaseItemToStorage(ItemData::Create(token, count), false);
}

template <class Record>
std::shared_ptr<Record> Running3Days() {
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    auto record = std::make_shared<Record>();
    record->set_starttime(now - kDayMillis);
    record->set_endtime(now + 3 * kDayMillis);
    return record;
}

const AddToGallery kSpringFestival{"UI_Holiday_ChineseNewYear", {.before = [] {
                                       Running<TimedOffers>().mSpringFestivalData = Running3Days<SpringFestival>();
                                       Manager<EventCounters>().mSpringFestivalExchangeTimes_ = {2, 0, 0, 0};
                                       Give(ItemType::eLantern, 35);
                                   }}};
const AddToGallery kChristmas{"UI_Holiday_Christmas", {.before = [] {
                                  Running<TimedOffers>().mChristmasData = Running3Days<Christmas>();
                                  Manager<EventCounters>().mChristmasExchangeTimes_ = {5, 0, 0, 0};
                                  Give(ItemType::eChristmasStocking, 25);
                              }}};
const AddToGallery kAnniversary{"UI_Holiday_FirstBirthday", {.before = [] {
                                    Running<TimedOffers>().mAnniversaryData = Running3Days<Anniversary>();
                                    Manager<EventCounters>().mAnniversaryExchangeTimes_ = {0, 0, 0, 0};
                                    Give(ItemType::eCake, 70);
                                }}};

}  // namespace
