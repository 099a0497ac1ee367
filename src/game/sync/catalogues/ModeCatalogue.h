#pragma once

#include "framework/collections/Lookup.h"
#include "framework/collections/Shared.h"
#include "game/Facets.h"

class BattleWaveData;
class ExpeditionAutoDifficultyData;
class ExpeditionDifficultyData;
class ExpeditionEventData;
class ExpeditionModeBoxData;
class HonorRoadEventData;
class TrialFieldRankAIData;
class TrialFieldUpgradeData;
class WorldBossConversion;
enum class HonorRoadEventType;

/// A facet of GameRunningData: the records of the expedition, the honour road, the world boss and the trial field.
/// The maps go by row.
class ModeCatalogue {
public:
    // Each fills its records from their table, in place of those that it had.
    void InitWorldBossConversion();
    void InitHonorRoadEventData();
    void InitHonorRoadLevelData();

    /// Null for a type that the table lacks.
    std::shared_ptr<HonorRoadEventData> GetHonorRoadEventData(HonorRoadEventType type) const {
        return FindOrEmpty(mHonorRoadEventDataList_, type);
    }

    /// Null for an event that does not exist.
    std::shared_ptr<ExpeditionEventData> GetExpeditionEventData(int index) const;
    /// The last tier that asks for less than that attack, or else the first.
    std::shared_ptr<ExpeditionAutoDifficultyData> GetExpeditionAutoDifficultyIndexNumByAtk(int atk) const;

    void InitExpeditionEventData();
    void InitExpeditionModeBoxData();
    void InitExpeditionDifficultyData();
    void InitExpeditionAutoDifficultyData();

    SharedMap<int, ExpeditionEventData> mExpeditionEventDataDic_;
    SharedMap<int, ExpeditionModeBoxData> mExpeditionModeBoxDataDic_;
    SharedMap<int, ExpeditionDifficultyData> mExpeditionDifficultyDataDic_;
    SharedMap<int, ExpeditionAutoDifficultyData> mExpeditionAutoDifficultyDataDic_;
    /// The main menu opens the expedition's window again.
    bool IsShowExpeditionMainUI = false;

    SharedList<BattleWaveData> mHonorRoadBattleWaveDataList_;
    SharedMap<HonorRoadEventType, HonorRoadEventData> mHonorRoadEventDataList_;

    SharedMap<int, WorldBossConversion> mWorldBossConversionDic_;

    SharedMap<int, TrialFieldUpgradeData> mTrialFieldUpgradeDataDic_;
    SharedMap<int, TrialFieldRankAIData> mTrialFieldRankAIDataDic_;
};
