/*
 * Loads what a map cell's event holds: its texts, pictures, battle waves for three difficulties
 * and true-or-false questions. Init fills everything at once, and the two getters then choose from
 * the stored lists without reading the tables again.
 */
#include "data/expedition/ExpeditionEventData.h"

#include "data/Tables.h"
#include "engine/core/runtime/Random.h"
#include "tables/ExpeditionEvent.h"
#include "tables/ExpeditionQuestion.h"
#include "tables/ExpeditionWave.h"

namespace {

namespace column = tables::ExpeditionEvent;

WaveDataList WavesOf(int event, int difficulty) {
    WaveDataList waves;
    // Only the three battle kinds, rows 0 to 2, have waves; eAngel and later get an empty list.
    if (event > static_cast<int>(ExpeditionEventType::eBossBattle)) return waves;
    for (const DataLinkList& link :
         LinksTo(tables::GD_TYPE_Expedition.number, tables::GD_TYPE_ExpeditionEvent, event)) {
        // The link's first value is its difficulty: a link with 1 goes into the second list alone,
        // and one with 3 would go into none.
        if (link.Value(0) != difficulty) continue;
        waves.push_back(std::make_shared<BattleWaveData>(Tables().Set(DataSet::eSecond), link.table, link.row, 0, 0));
    }
    return waves;
}

}  // namespace

ExpeditionModeFAQData::ExpeditionModeFAQData(int index)
    : mQuestion_(Cell(tables::ExpeditionQuestion::Question, index)),
      mAnswer_(Cell(tables::ExpeditionQuestion::Answer, index)) {}

void ExpeditionEventData::Init(int index) {
    mIndex_ = index;
    ReadPictures();
    mTitle_ = Cell(column::Title, index);
    mDescribe_ = Cell(column::Description, index);
    mBattleWaveDataList_ = WavesOf(index, 0);
    mBattleWaveDataList2_ = WavesOf(index, 1);
    mBattleWaveDataList3_ = WavesOf(index, 2);
    // Cleared before the early return, so a record filled again for another event keeps no old
    // questions.
    mFAQDataList_.clear();
    if (index != static_cast<int>(ExpeditionEventType::eFAQ)) return;
    for (const DataLinkList& link : LinksTo(tables::GD_TYPE_Questions.number, tables::GD_TYPE_ExpeditionEvent, index)) {
        mFAQDataList_.push_back(std::make_shared<ExpeditionModeFAQData>(link.row));
    }
}

void ExpeditionEventData::ReadPictures() {
    // Row 0 holds the pictures for all events, so the record's own index plays no part.
    const auto picture = [](auto cell) { return Cell(cell, 0); };
    mNormalLevelLockPath_ = picture(column::BattleLocked);
    mNormalLevelUnLockPath_ = picture(column::BattleOpen);
    mEliteLevelLockPath_ = picture(column::EliteLocked);
    mEliteLevelUnLockPath_ = picture(column::EliteOpen);
    mBossLevelLockPath_ = picture(column::BossLocked);
    mBossLevelUnLockPath_ = picture(column::BossOpen);
    mLevelPassPath_ = picture(column::Passed);
    mRandomLevelPath_ = picture(column::Unknown);
    mDemonLevelPath_ = picture(column::Demon);
    mAngelLevelPath_ = picture(column::Angel);
    mBusinessmanLevelPath_ = picture(column::Merchant);
    mSelectNowPath_ = picture(column::Current);
}

// The reference points into this record, and a later Init changes the list behind it.
const WaveDataList& ExpeditionEventData::GetBattleWaveData(int index) const {
    if (index == 2) return mBattleWaveDataList3_;
    return index == 1 ? mBattleWaveDataList2_ : mBattleWaveDataList_;
}

std::shared_ptr<ExpeditionModeFAQData> ExpeditionEventData::GetRandomExpeditionModeFAQData() const {
    if (mFAQDataList_.empty()) return nullptr;
    // The size is passed as the upper bound, so the index depends on Range leaving that bound out.
    // The empty test above keeps the range from being empty.
    return mFAQDataList_[engine::Random::Range(0, static_cast<int>(mFAQDataList_.size()))];
}
