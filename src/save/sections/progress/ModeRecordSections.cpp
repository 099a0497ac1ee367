/*
 * Moves the endless mode's best, the illegal zone's records and the exchange's remaining counts
 * between the running game's objects and three fields of ArchiveData. One key function per section
 * serves both saving and loading, so the key names of the two directions cannot drift apart. A
 * SectionLayout ties that function to its archive field, and the public methods hand over to the
 * layout. Loading the endless section is the exception: it reads the field itself and reports its
 * own failure.
 */
#include "save/sections/progress/ModeRecordSections.h"

#include "data/activities/WorldBossConversion.h"
#include "game/modes/IllegalZone.h"
#include "game/modes/WorldBossWeek.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/catalogues/ModeCatalogue.h"
#include "save/files/ArchiveErrors.h"
#include "save/files/SectionLayout.h"

namespace {

// The shelves come round by week: week 5 shows shelf 5 % 4 = 1, as weeks 1 and 9 do.
constexpr int kShelfCount = 4;

void EndlessKeys(Section& keys) {
    keys.Key("EndlessMaxWave", Running<PlayerProgress>().mEndlessWave_);
    keys.Key("EndlessTime", Running<PlayerProgress>().mEndlessTime_);
}

void IllegalZoneKeys(Section& keys) {
    keys.Key("IllegalZoneArchivedCount", Manager<IllegalZone>().mIllegalZoneArchivedCount_);
    keys.Key("IllegalZoneMaxStagePointList", Manager<IllegalZone>().mIllegalZoneMaxStagePointList_);
}

void ExchangeKeys(Section& keys) {
    const auto shelf = FindOrEmpty(Running<ModeCatalogue>().mWorldBossConversionDic_,
                                   Manager<WorldBossWeek>().mWeekIndex_ % kShelfCount);
    // Without a shelf for this week the list is empty, so a save goes on with no goods to write.
    const auto goods = shelf ? shelf->mWorldBossItemDataList_ : SharedList<WorldBossItemData>();
    keys.PutObjects("WorldBossItemData", goods, [](Section& element, const auto& item) {
        element.Put("RemainConversionCount", item->mRemainConversionCount_);
    });
    // The elements carry no id and are matched to the goods by position, so the shelf's order must
    // be the same at save and load.
    size_t position = 0;
    keys.GetObjects("WorldBossItemData", [&](Section& element) {
        if (int left = 0; element.Get("RemainConversionCount", left))
            goods.at(position)->mRemainConversionCount_ = left;
        // Counts an element without a count too, or the later ones would land on the wrong goods.
        ++position;
    });
}

constexpr SectionLayout kEndless{&ArchiveData::_mEndlessData_, {}, EndlessKeys};
constexpr SectionLayout kIllegalZone{&ArchiveData::_mIllegalZoneData_, "LoadIllegalZoneData Error", IllegalZoneKeys};
constexpr SectionLayout kExchange{&ArchiveData::_mWorldBossConversionData, {}, ExchangeKeys};

}  // namespace

void ModeRecordSections::SaveEndlessData(ArchiveData* data, bool isDirectSave) {
    kEndless.Save(data, isDirectSave);
}

void ModeRecordSections::LoadEndlessData(ArchiveData* data) {
    try {
        if (data) Section::Read(data->_mEndlessData_, EndlessKeys);
    } catch (const std::exception& failure) {
        UploadArchiveError(fmt::format("LoadEndlessData Error {}", failure.what()));
    }
}

void ModeRecordSections::SaveIllegalData(ArchiveData* data, bool isDirectSave) {
    kIllegalZone.Save(data, isDirectSave);
}

void ModeRecordSections::LoadIllegalZoneData(ArchiveData* data) {
    kIllegalZone.Load(data);
}

void ModeRecordSections::SaveWorldBossConversionData(ArchiveData* data, bool isDirectSave) {
    kExchange.Save(data, isDirectSave);
}

void ModeRecordSections::LoadWorldBossConversionData(ArchiveData* data) {
    kExchange.Load(data);
}
