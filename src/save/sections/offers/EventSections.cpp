/*
 * Keeps the progress of six events, each in an archive section of its own. A key function names
 * the stored values, a layout ties it to its archive field, and a pair of public methods saves or
 * loads through that layout. Because one function serves both directions, a key added to it is
 * both written and read. The sections do not depend on each other, so they can be loaded in any
 * order.
 */
#include "save/sections/offers/EventSections.h"

#include "game/offers/EventCounters.h"
#include "game/offers/LuckyEpicBoxEvent.h"
#include "game/sync/TimedOffers.h"
#include "protocol/common/Draws.pb.h"
#include "save/files/SectionLayout.h"

namespace {

void GrandTotalKeys(Section& keys) {
    auto& counters = Manager<EventCounters>();
    // The two EpicLotto values share this section, so they are stored by SaveGrandTotalData and
    // have no method of their own.
    keys.Key("EpicLottoStartTime", counters.mEpicLottoStartTime_);
    keys.Key("DrawOnceEpicLottoTag", counters.mDrawOnceEpicLottoTag_);
    keys.Key("GrandTotalTimes", counters.mGrandTotalTimes_);
    keys.Key("GrandTotalGettedIndexs", counters.mGrandTotalGettedIndexs_);
}

void GemWheelKeys(Section& keys) {
    // The wheel is reached through a pointer, which must be set before this section is saved or
    // loaded.
    GemWheelData& wheel = *Running<TimedOffers>().mGemWheelData_;
    // A protobuf message gives no reference to a plain number, so the current value is passed for
    // writing and a setter for reading. The parameter type of each setter is that of its field: 32
    // bits for the turns, 64 for the time.
    keys.Key("RemainBuyNumber", wheel.remainbuynumber(), [&](uint32_t turns) { wheel.set_remainbuynumber(turns); });
    keys.Key("OpenTime", wheel.saveopentime(), [&](uint64_t time) { wheel.set_saveopentime(time); });
}

// The ID is stored beside the counts and the indexes, so one load brings all four back together.
void LuckyEpicBoxKeys(Section& keys) {
    auto& event = Manager<LuckyEpicBoxEvent>();
    keys.Key("LuckyEpicBoxID", event.mLuckyEpicBoxID_);
    keys.Key("LuckyEpicBoxOpenCount", event.mLuckyEpicBoxOpenCount_);
    keys.Key("LuckyEpicBoxGetAllTimes", event.mLuckyEpicBoxGetAllTimes_);
    keys.Key("LuckyEpicBoxRewardGettedIndexs", event.mLuckyEpicBoxRewardGettedIndexs_);
}

// Shares EventCounters with the next two events, but its section is separate: saving this one does
// not rewrite theirs.
void ChristmasKeys(Section& keys) {
    keys.Key("ChristmasId", Manager<EventCounters>().mChristmasId_);
    keys.Key("ChristmasExchangeTimes", Manager<EventCounters>().mChristmasExchangeTimes_);
}

void SpringFestivalKeys(Section& keys) {
    keys.Key("SpringFestivalId", Manager<EventCounters>().mSpringFestivalId_);
    keys.Key("SpringFestivalExchangeTimes", Manager<EventCounters>().mSpringFestivalExchangeTimes_);
}

// Each of the three exchange events uses key names of its own, so a text put in the wrong section
// would not match its keys.
void AnniversaryKeys(Section& keys) {
    keys.Key("AnniversaryId", Manager<EventCounters>().mAnniversaryId_);
    keys.Key("AnniversaryExchangeTimes", Manager<EventCounters>().mAnniversaryExchangeTimes_);
}

// A layout joins the archive field, the label for a failed load and the key function. These must
// belong to the same event, since the compiler would accept a mix of them.
constexpr SectionLayout kGrandTotal{&ArchiveData::_mGrandTotalData_, "LoadGrandTotalData Error", GrandTotalKeys};
constexpr SectionLayout kGemWheel{&ArchiveData::_mGemWheelData_, "LoadGemWheelData Error", GemWheelKeys};
constexpr SectionLayout kLuckyEpicBox{&ArchiveData::_mLuckyEpicData_, "LoadLuckyEpicBoxData Error", LuckyEpicBoxKeys};
constexpr SectionLayout kChristmas{&ArchiveData::_mChristmasData_, "LoadChristmasData Error", ChristmasKeys};
constexpr SectionLayout kSpringFestival{&ArchiveData::_mSpringFestivalData_, "LoadSpringFestivalData Error",
                                        SpringFestivalKeys};
constexpr SectionLayout kAnniversary{&ArchiveData::_mAnniversaryData_, "LoadAnniversaryData Error", AnniversaryKeys};

}  // namespace

void EventSections::SaveGrandTotalData(ArchiveData* data, bool isDirectSave) {
    kGrandTotal.Save(data, isDirectSave);
}

// The archive is const here: loading changes the running game's state and not the stored text.
void EventSections::LoadGrandTotalData(const ArchiveData* data) {
    kGrandTotal.Load(data);
}

void EventSections::SaveGemWheelData(ArchiveData* data, bool isDirectSave) {
    kGemWheel.Save(data, isDirectSave);
}

// Reading goes through the setters into the live wheel message, so what it held before is
// replaced.
void EventSections::LoadGemWheelData(const ArchiveData* data) {
    kGemWheel.Load(data);
}

void EventSections::SaveLuckyEpicBoxData(ArchiveData* data, bool isDirectSave) {
    kLuckyEpicBox.Save(data, isDirectSave);
}

void EventSections::LoadLuckyEpicBoxData(const ArchiveData* data) {
    kLuckyEpicBox.Load(data);
}

void EventSections::SaveChristmasData(ArchiveData* data, bool isDirectSave) {
    kChristmas.Save(data, isDirectSave);
}

void EventSections::LoadChristmasData(const ArchiveData* data) {
    kChristmas.Load(data);
}

void EventSections::SaveSpringFestivalData(ArchiveData* data, bool isDirectSave) {
    kSpringFestival.Save(data, isDirectSave);
}

void EventSections::LoadSpringFestivalData(const ArchiveData* data) {
    kSpringFestival.Load(data);
}

void EventSections::SaveAnniversaryData(ArchiveData* data, bool isDirectSave) {
    kAnniversary.Save(data, isDirectSave);
}

void EventSections::LoadAnniversaryData(const ArchiveData* data) {
    kAnniversary.Load(data);
}
