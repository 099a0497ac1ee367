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
    std::shared_ptr<ExpeditionModeBoxData> GetExpeditionModeBoxData(int index) const {
        return FindOrEmpty(mExpeditionModeBoxDataDic_, index);
    }
    std::shared_ptr<ExpeditionDifficultyData> GetExpeditionDifficultyData(int index) const {
        return FindOrEmpty(mExpeditionDifficultyDataDic_, index);
    }
    std::shared_ptr<ExpeditionAutoDifficultyData> GetExpeditionAutoDifficultyData(int index) const {
        return FindOrEmpty(mExpeditionAutoDifficultyDataDic_, index);
    }
    const auto& GetWorldBossConversionDic() const { return mWorldBossConversionDic_; }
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

    /// The plane that the proving ground lends.
    struct TrialFieldPlaneData {
        std::string mTrialFieldPlaneModelPath_;
        std::string mTrialFieldPlaneModeShadowPath_;
    };

    void InitTrialFieldPlaneData();
    void InitTrialFieldUpgradeData();
    void InitTrialFieldRankAIData();
    /// Both paths are empty for a row that the table lacks.
    TrialFieldPlaneData GetTrialFieldPlaneData(int row) const;
    /// Null for a level beyond the table.
    std::shared_ptr<TrialFieldUpgradeData> GetTrialFieldUpgradeData(int level) const;
    /// A blank pilot for a row beyond the table, never null.
    std::shared_ptr<TrialFieldRankAIData> GetTrialFieldRankAIData(int row) const;

    OrderedMap<int, TrialFieldPlaneData> mTrialFieldPlaneDataDic_;
    SharedMap<int, TrialFieldUpgradeData> mTrialFieldUpgradeDataDic_;
    SharedMap<int, TrialFieldRankAIData> mTrialFieldRankAIDataDic_;
};
