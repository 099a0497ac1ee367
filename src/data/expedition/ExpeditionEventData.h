#pragma once

#include "data/expedition/ExpeditionModeData.h"
#include "data/stages/BattleWaveData.h"

/// A statement that the player must call true or false.
struct ExpeditionModeFAQData {
    explicit ExpeditionModeFAQData(int index);

    /// A text key.
    std::string mQuestion_;
    bool mAnswer_;
};

/// What a kind of cell on the expedition's map holds.
class ExpeditionEventData {
public:
    void Init(int index);

    /// The waves of a difficulty from 0 to 2; any other gives those of 0.
    const WaveDataList& GetBattleWaveData(int index) const;
    /// Null for an event without questions.
    std::shared_ptr<ExpeditionModeFAQData> GetRandomExpeditionModeFAQData() const;

    int mIndex_ = 0;
    // The pictures of the map's cells, which are the same in every record.
    std::string mNormalLevelLockPath_, mNormalLevelUnLockPath_;
    std::string mEliteLevelLockPath_, mEliteLevelUnLockPath_;
    std::string mBossLevelLockPath_, mBossLevelUnLockPath_;
    std::string mLevelPassPath_, mRandomLevelPath_, mDemonLevelPath_, mAngelLevelPath_, mBusinessmanLevelPath_;
    std::string mSelectNowPath_;
    /// Text keys.
    std::string mTitle_, mDescribe_;
    WaveDataList mBattleWaveDataList_, mBattleWaveDataList2_, mBattleWaveDataList3_;
    std::vector<std::shared_ptr<ExpeditionModeFAQData>> mFAQDataList_;

private:
    void ReadPictures();
};
