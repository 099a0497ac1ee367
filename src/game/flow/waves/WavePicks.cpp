/*
 * Decides which candidate each wave plays. ResetBattleWaveIndex draws a position for each wave in
 * advance. When a wave is due, its text is split and narrowed by the rules of the mode, PickedName
 * applies the drawn position, and UseWaveName notes the name and turns it into a place. The set of
 * used names links the waves, as it decides what later ones may still choose from.
 */
#include "game/flow/waves/WavePicks.h"

#include "data/stages/StageData.h"
#include "game/flow/CurrentBattle.h"
#include "game/modes/HonorRoad.h"
#include "game/sync/catalogues/ModeCatalogue.h"

namespace {

constexpr int kNoPick = -1;
constexpr int kBossGroupSize = 4;

/// The honor road plays the next candidates each time that it has gone through all of its waves.
int HonorRoadLap() {
    const int wavesPerLap = std::ssize(Running<ModeCatalogue>().mHonorRoadBattleWaveDataList_);
    // Whole laps only: 65 completed levels with 30 waves per lap give 2. The test also keeps an
    // empty list from being a divisor.
    return wavesPerLap > 0 ? Manager<HonorRoad>().mHonorRoadCompleteLevelNum_ / wavesPerLap : 0;
}

}  // namespace

void WavePicks::ResetBattleWaveIndex() {
    BattleWaveIndexList.clear();
    const auto stage = Manager<CurrentBattle>().CurrentStage();
    if (!stage) return;
    for (int i = 0; i < std::ssize(stage->mBattleWaveDataList_); ++i) {
        // A wave without candidates gets its entry too, so positions in the list match wave
        // indexes.
        BattleWaveIndexList.push_back(DrawPick(*stage, i));
    }
}

int WavePicks::DrawPick(const StageData& stage, int waveIndex) {
    const std::string& text = stage.mBattleWaveDataList_[waveIndex]->mWaveCreateRandomStr_;
    if (text.empty()) return kNoPick;
    // The draw is over the full list, so no name may count as used. The set is cleared again
    // afterwards because BossCandidates puts its chosen group in, though nothing has been played
    // yet.
    mUsedWaveIndexSet.clear();
    const auto names = GetRandomWaveListByGameModeType(text, stage, waveIndex);
    mUsedWaveIndexSet.clear();
    if (!names || names->empty()) return kNoPick;
    // Not limited to the number of names; PickedName falls back to the first when the lap goes
    // beyond them.
    if (stage.mGameModeType_ == GameModeType::eHonorRoadMode) return HonorRoadLap();
    return Random::Range(0, static_cast<int>(names->size()));
}

std::optional<WavePicks::WaveNames> WavePicks::GetRandomWaveListByGameModeType(std::string_view randomStr,
                                                                               const StageData& sd, int waveIndex) {
    WaveNames names = Split(randomStr, '/');
    // A sole candidate is returned even if it was used, so a fixed wave can be repeated.
    if (names.size() == 1) return names;
    switch (Manager<CurrentBattle>().mGameModeType_) {
        case GameModeType::eDefendMode:
            return DefendCandidates(std::move(names), sd, waveIndex);
        case GameModeType::eBossMode:
            return BossCandidates(std::move(names), Contains(randomStr, ":"));
        default:
            return WithoutUsed(std::move(names));
    }
}

const std::string& WavePicks::PickedName(const WaveNames& names, int waveIndex) const {
    // The pick was drawn from the full list, but used names may have left since, so it can lie
    // past the end.
    const int pick = waveIndex < std::ssize(BattleWaveIndexList) ? BattleWaveIndexList[waveIndex] : 0;
    return names[pick >= 0 && pick < std::ssize(names) ? pick : 0];
}

std::optional<int> WavePicks::UseWaveName(const std::string& name) {
    // The whole name is noted, such as "12:15", and not the number drawn from it, because the
    // filters compare names.
    mUsedWaveIndexSet.insert(name);
    return PlaceOfName(name);
}

std::optional<int> WavePicks::PlaceOfName(const std::string& name) {
    const WaveNames choices = Split(name, ':');
    const int count = std::ssize(choices);
    return TryParse<int32_t>(choices[count > 1 ? Random::Range(0, count) : 0]);
}

std::optional<WavePicks::WaveNames> WavePicks::DefendCandidates(WaveNames names, const StageData& stage,
                                                                int waveIndex) const {
    const int perRound = stage.mBattleWaveDataList_.at(waveIndex)->mSecondStepWaveRandomRange_;
    // Each round has its own stretch of the names. With 3 per round, step 1 starts at position 3
    // and needs at least six names.
    const int first = Manager<CurrentBattle>().mCurrentWaveSecondStep_ * perRound;
    if (first + perRound > std::ssize(names)) {
        Log::Error(
            Format("防守关卡中 关卡{0} 波数{1}中数据异常 随机关卡数量不足支撑二阶随机", stage.mIndex_, waveIndex));
        return std::nullopt;
    }
    // A range of 0 leaves the whole list open.
    if (perRound > 0) names = WaveNames(names.begin() + first, names.begin() + first + perRound);
    return WithoutUsed(std::move(names));
}

WavePicks::WaveNames WavePicks::BossCandidates(WaveNames names, bool hasAlternatives) {
    if (names.size() % kBossGroupSize != 0) return names;
    std::erase_if(names, [this](const std::string& name) { return mUsedWaveIndexSet.contains(name); });
    // Only whole groups without alternatives are drawn as a group; other lists go back with their
    // used names removed.
    if (names.empty() || names.size() % kBossGroupSize != 0 || hasAlternatives) return names;

    // The last group is played only when no other is left.
    const int groups = std::ssize(names) / kBossGroupSize;
    // The upper bound is exclusive: 12 names make 3 groups, and the offset is 0 or 4.
    const int offset = Random::Range(0, groups - 1) * kBossGroupSize;
    const auto first = names.begin() + offset;
    // The whole group is spent, though a wave plays one name of it.
    mUsedWaveIndexSet.insert(first, first + kBossGroupSize);
    return {first, first + kBossGroupSize};
}

WavePicks::WaveNames WavePicks::WithoutUsed(WaveNames names) const {
    // Only one of equal names goes, so a text can offer a wave several times.
    for (const std::string& used : mUsedWaveIndexSet) {
        // With "7" used, the names 7, 7 and 9 become 7 and 9, however often 7 was played, since
        // the set holds it once.
        if (const auto found = std::ranges::find(names, used); found != names.end()) names.erase(found);
    }
    return names;
}
