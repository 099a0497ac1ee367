/*
 * Fills a pilot's record from one row of the table Pilot, in three passes: plain cells, linked
 * rows, and asset paths. Init resets the record first and marks it ready last, so ownership and
 * level have to be restored after it, not before. Texts are kept as keys and pictures as paths,
 * which the getters resolve when they are called.
 */
#include "data/hangar/PilotData.h"

#include "data/Tables.h"
#include "data/skills/PilotSkill.h"
#include "tables/Pilot.h"
#include "tables/PilotBonus.h"
#include "tables/PilotSkill.h"

namespace column = tables::Pilot;

void PilotData::Init(int row) {
    Reset(row);
    mType_ = static_cast<PilotType>(row);
    ReadStats(row);
    ReadLinks(row);
    ReadAssets(row);
    MarkAsyncDataReady();
}

void PilotData::ReadStats(int row) {
    mNameKey_ = Cell(column::Name, row);
    mDescriptionKey_ = Cell(column::Description, row);
    mHpBaseVal_ = Cell(column::Hp, row);
    mAtkBaseVal_ = Cell(column::Attack, row);
    mHpChangeVal_ = Cell(column::HpPerLevel, row);
    mAtkChangeVal_ = Cell(column::AttackPerLevel, row);
    mCostType_ = CellAs<UnlockType>(column::Unlock, row);
    mCostVal_ = Cell(column::Price, row);
    mMaterialType_ = CellAs<ItemType>(column::Material, row);
}

// Sorts the row's links by the table they point to; links to other tables are skipped. The bonus
// list is emptied first, so that a second Init does not double it.
void PilotData::ReadLinks(int row) {
    mABList_.clear();
    for (const DataLinkList& link : Links(column::kTable, row)) {
        if (link.table == tables::PilotBonus::kNumber) {
            // For a bonus, the link's first value is its size and the second the level from which
            // it counts.
            mABList_.emplace_back().Init(link.row, link.Value(0), link.Value(1));
        } else if (link.table == tables::PilotSkill::kNumber) {
            // A pilot holds one skill: with several skill links the last one would stay.
            mPilotSkill_ = std::make_shared<PilotSkill>();
            mPilotSkill_->Init(link.row, link.Value(0));
        }
    }
}

void PilotData::ReadAssets(int row) {
    mSkeletonAnimPath_ = Cell(column::Skeleton, row);
    mSound_Get = Cell(column::VoiceGet, row);
    mSound_Select = Cell(column::VoiceSelect, row);
    mSound_Upgrade = Cell(column::VoiceUpgrade, row);
    mSound_Battle1 = Cell(column::VoiceBattle1, row);
    mSound_Battle2 = Cell(column::VoiceBattle2, row);
    mSound_Victory = Cell(column::VoiceVictory, row);
    mSound_Fail = Cell(column::VoiceDefeat, row);
    mPilotIconPath_ = Cell(column::Portrait, row);
    mPilotLockedIconPath_ = Cell(column::LockedPortrait, row);
    mPilotIconENPath_ = Cell(column::EnglishPortrait, row);
    mPilotLockedIconENPath_ = Cell(column::EnglishLockedPortrait, row);
}
