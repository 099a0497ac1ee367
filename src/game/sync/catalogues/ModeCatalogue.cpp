/*
 * Turns the tables of several game modes into records and looks them up for the expedition, the
 * honour road, the world boss and the trial field. Each Init fills one container, and the getters
 * read only these, so a lookup before its Init finds nothing. What a miss gives depends on the
 * getter: a null pointer, empty paths or a blank record. The search by attack walks the tiers
 * instead of taking a row.
 */
#include "game/sync/catalogues/ModeCatalogue.h"

#include "data/Tables.h"
#include "data/activities/HonorRoadEventData.h"
#include "data/activities/TrialFieldData.h"
#include "data/activities/WorldBossConversion.h"
#include "data/expedition/ExpeditionDifficultyData.h"
#include "data/expedition/ExpeditionEventData.h"
#include "data/expedition/ExpeditionModeBoxData.h"
#include "data/stages/BattleWaveData.h"
#include "framework/collections/Lookup.h"
#include "tables/ExpeditionBox.h"
#include "tables/ExpeditionDifficulty.h"
#include "tables/ExpeditionEvent.h"
#include "tables/ExpeditionScaling.h"
#include "tables/HonorRoadEvent.h"
#include "tables/HonorRoadWave.h"
#include "tables/TrialPlane.h"
#include "tables/TrialRival.h"
#include "tables/TrialUpgrade.h"
#include "tables/WorldBossShelf.h"

std::shared_ptr<ExpeditionEventData> ModeCatalogue::GetExpeditionEventData(int index) const {
    return FindOrEmpty(mExpeditionEventDataDic_, index);
}

// Relies on the tiers asking for more attack from row to row. With tiers at 100, 200 and 300, an
// attack of 250 gives the 200 tier, and one of 200 gives the 100 tier, because a tier must ask for
// strictly less. An attack of 50 is under them all and gets the first.
std::shared_ptr<ExpeditionAutoDifficultyData> ModeCatalogue::GetExpeditionAutoDifficultyIndexNumByAtk(int atk) const {
    std::shared_ptr<ExpeditionAutoDifficultyData> below;
    for (const auto& [row, tier] : mExpeditionAutoDifficultyDataDic_) {
        if (tier->mRecommendAtk_ >= atk) return below ? below : tier;
        below = tier;
    }
    // No tier asks for that much or more, so this is the last one, or null when the map is empty.
    return below;
}

void ModeCatalogue::InitExpeditionEventData() {
    mExpeditionEventDataDic_ = ByPosition(RecordsOf<ExpeditionEventData>(tables::GD_TYPE_ExpeditionEvent));
}

void ModeCatalogue::InitExpeditionModeBoxData() {
    mExpeditionModeBoxDataDic_ = ByPosition(RecordsOf<ExpeditionModeBoxData>(tables::GD_TYPE_ExpeditionBox));
}

void ModeCatalogue::InitExpeditionDifficultyData() {
    mExpeditionDifficultyDataDic_ =
        ByPosition(RecordsOf<ExpeditionDifficultyData>(tables::GD_TYPE_ExpeditionDifficulty));
}

void ModeCatalogue::InitExpeditionAutoDifficultyData() {
    mExpeditionAutoDifficultyDataDic_ =
        ByPosition(RecordsOf<ExpeditionAutoDifficultyData>(tables::GD_TYPE_ExpeditionAutoDifficulty));
}

void ModeCatalogue::InitWorldBossConversion() {
    mWorldBossConversionDic_ = ByPosition(RecordsOf<WorldBossConversion>(tables::GD_TYPE_WorldBoss_exchange));
}

void ModeCatalogue::InitHonorRoadEventData() {
    mHonorRoadEventDataList_.clear();
    for (const auto& event : RecordsOf<HonorRoadEventData>(tables::GD_TYPE_HRSpecialEvent)) {
        // The key is the event type rather than the row, so of two rows with the same type the
        // later one stays.
        mHonorRoadEventDataList_[event->mEventType_] = event;
    }
}

void ModeCatalogue::InitHonorRoadLevelData() {
    mHonorRoadBattleWaveDataList_ = WavesOfTable(tables::GD_TYPE_HonorRoad);
}

void ModeCatalogue::InitTrialFieldPlaneData() {
    for (int row = 0; row < RowCount(tables::GD_TYPE_Event_Vantorbattler_Plane); ++row) {
        mTrialFieldPlaneDataDic_[row] = {Cell(tables::TrialPlane::Model, row),
                                         Cell(tables::GD_ID_Event_Vantorbattler_Plane_Shadow_String, row)};
    }
}

void ModeCatalogue::InitTrialFieldUpgradeData() {
    mTrialFieldUpgradeDataDic_ =
        ByPosition(RecordsOf<TrialFieldUpgradeData>(tables::GD_TYPE_Event_Vantorbattler_LevelUp));
}

void ModeCatalogue::InitTrialFieldRankAIData() {
    mTrialFieldRankAIDataDic_ = ByPosition(RecordsOf<TrialFieldRankAIData>(tables::GD_TYPE_Event_Vantorbattler_AIdata));
}

ModeCatalogue::TrialFieldPlaneData ModeCatalogue::GetTrialFieldPlaneData(int row) const {
    // The entry is returned by value, so a caller's changes to it do not reach the map.
    return FindOrEmpty(mTrialFieldPlaneDataDic_, row);
}

std::shared_ptr<TrialFieldUpgradeData> ModeCatalogue::GetTrialFieldUpgradeData(int level) const {
    return FindOrEmpty(mTrialFieldUpgradeDataDic_, level);
}

std::shared_ptr<TrialFieldRankAIData> ModeCatalogue::GetTrialFieldRankAIData(int row) const {
    const auto rival = FindOrEmpty(mTrialFieldRankAIDataDic_, row);
    // The blank record is made anew for each call and not stored, so what a caller writes into it
    // is lost. A record that was found is the map's own, and changes to it are seen by others.
    return rival ? rival : std::make_shared<TrialFieldRankAIData>();
}
