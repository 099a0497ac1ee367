#include "game/sync/catalogues/PvpCatalogue.h"

#include "data/Tables.h"
#include "data/pvp/PvpRankScoreData.h"
#include "data/stages/BattleWaveData.h"
#include "framework/collections/Lookup.h"
#include "tables/PvpRank.h"
#include "tables/PvpWave.h"

namespace {

constexpr int kAboveEveryLeague = 10'000;

}  // namespace

void PvpCatalogue::InitPvpLevelData() {
    namespace row = tables::PvpWave::row;
    mPvpBattleWaveDataList_ = WavesOfTable(tables::PvpWave::kTable);
    const auto rows = [all = mPvpBattleWaveDataList_.begin()](int first, int last) {
        return WaveDataList(all + first, all + last + 1);
    };
    mPvpCoinLevelWaveDataList_ = rows(row::Gold1, row::Gold40);
    mPvpDiamondLevelWaveDataList_ = rows(row::Gems1, row::Gems40);
    mPvpCoinBossLevelWaveDataList_ = rows(row::GoldBoss1, row::GoldBoss7);
    mPvpDiamondBossLevelWaveDataList_ = rows(row::GemsBoss1, row::GemsBoss6);
    mPvpEnemyLevelWaveDataList_ = rows(row::Ambush, row::Ambush);
}

void PvpCatalogue::InitPvpRankScoreData() {
    mPvpRankScoreDataList_.clear();
    mPvpRankScorePhases_.clear();
    for (const auto& rung : RecordsOf<PvpRankScoreData>(tables::PvpRank::kTable)) {
        mPvpRankScoreDataList_[rung->mIndex_] = rung;
        mPvpRankScorePhases_[rung->mRankPhasesType_].push_back(rung);
    }
}

int PvpCatalogue::GetPvpRankPhasesMinValue(int curScore) const {
    const auto floorOf = [this](PvpRankPhasesType league) {
        if (league == PvpRankPhasesType::e600) return 0;
        int lowest = kAboveEveryLeague;
        for (const auto& rung : FindOrEmpty(mPvpRankScorePhases_, league)) lowest = std::min(lowest, rung->mNeedScore_);
        return lowest;
    };
    for (const auto& [row, rung] : mPvpRankScoreDataList_) {
        if (rung->mNeedScore_ > curScore)
            return floorOf(mPvpRankScoreDataList_.at(std::max(0, row - 1))->mRankPhasesType_);
    }
    return floorOf(PvpRankPhasesType::eOther);
}
