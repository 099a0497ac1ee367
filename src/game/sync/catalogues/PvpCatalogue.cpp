/*
 * Loads the duel's waves, rank ladder, battle pass and chat phrases, and answers the questions a
 * duel asks of them. One wave table is cut into lists by purpose, from which wave numbers are
 * drawn for bosses and enemies; which boss list counts depends on the stake type held by PvpDuel.
 * The rank queries walk the rungs in row order and rely on the needed scores rising with it. The
 * claimed marks of the rungs can be taken out and put back as a row of bits.
 */
#include "game/sync/catalogues/PvpCatalogue.h"

#include <ranges>

#include "data/Tables.h"
#include "data/pvp/PvpChatMessage.h"
#include "data/pvp/PvpRankScoreData.h"
#include "data/rewards/PassAward.h"
#include "data/rules/Draws.h"
#include "data/skills/InteractionSkill.h"
#include "data/stages/BattleWaveData.h"
#include "engine/core/runtime/Engine.h"
#include "framework/collections/Lookup.h"
#include "game/modes/PvpDuel.h"
#include "game/state/battle/SkillOffers.h"
#include "tables/PvpPass.h"
#include "tables/PvpPhrase.h"
#include "tables/PvpRank.h"
#include "tables/PvpWave.h"

namespace {

// The starting value of a search for the least score; it has to stay above what any rung needs, or
// the floor of a league comes out too low.
constexpr int kAboveEveryLeague = 10'000;

}  // namespace

void PvpCatalogue::InitPvpLevelData() {
    namespace row = tables::PvpWave::row;
    mPvpBattleWaveDataList_ = WavesOfTable(tables::GD_TYPE_PvpLevel);
    // Both ends count, hence the + 1: first 3 and last 5 copy rows 3, 4 and 5. The table must
    // reach the last row named below, since the iterators are not checked. The cut lists share
    // their records with the full list.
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
    for (const auto& rung : RecordsOf<PvpRankScoreData>(tables::GD_TYPE_RankPoints)) {
        mPvpRankScoreDataList_[rung->mIndex_] = rung;
        // The same record goes into both containers, so a change made through one shows in the
        // other.
        mPvpRankScorePhases_[rung->mRankPhasesType_].push_back(rung);
    }
}

// Finds the rung that the score has reached and gives the lowest score of that rung's league. If
// row 4 is the first to need more than curScore, row 3 is the one reached, and its league is
// searched for the floor.
int PvpCatalogue::GetPvpRankPhasesMinValue(int curScore) const {
    const auto floorOf = [this](PvpRankPhasesType league) {
        // This league starts at 0, whatever its rungs need.
        if (league == PvpRankPhasesType::e600) return 0;
        int lowest = kAboveEveryLeague;
        for (const auto& rung : FindOrEmpty(mPvpRankScorePhases_, league)) lowest = std::min(lowest, rung->mNeedScore_);
        return lowest;
    };
    for (const auto& [row, rung] : mPvpRankScoreDataList_) {
        if (rung->mNeedScore_ > curScore)
            return floorOf(mPvpRankScoreDataList_.at(std::max(0, row - 1))->mRankPhasesType_);
    }
    // No rung needs more than this score, so the league is the open one at the top.
    return floorOf(PvpRankPhasesType::eOther);
}

namespace {

/// A wave number from the wave's text, which may offer several apart by "/"; -1 when it names none.
int DrawWaveNumber(const WaveDataList& waves) {
    if (waves.empty()) return -1;
    // Draws twice: first a wave from the list, then one part of its text, so "12/15" gives 12 or
    // 15. The view stays valid because the list keeps the record alive.
    std::string_view text = DrawOneOf(waves, Random::Source())->mWaveCreateRandomStr_;
    if (text.find('/') != std::string_view::npos) {
        std::vector<std::string_view> parts;
        for (const auto part : std::views::split(text, '/')) parts.emplace_back(part.begin(), part.end());
        text = DrawOneOf(parts, Random::Source());
    }
    return TryParse<int32_t>(text).value_or(-1);
}

}  // namespace

void PvpCatalogue::InitPvpBattlePassData() {
    mPvpBattlePassDic_.clear();
    int wins = 0;
    for (const auto& step : RecordsOf<PvpBattlePass>(tables::GD_TYPE_Pvp_BattlePass)) {
        // Each step stores the running total: steps of 2, 3 and 5 wins need 2, 5 and 10 in all.
        step->mCurrentNeedAllWins_ = wins += step->mNeedWins_;
        // The size before the insertion serves as the key, so the steps are numbered from 0 in
        // table order.
        mPvpBattlePassDic_.try_emplace(static_cast<int>(mPvpBattlePassDic_.size()), step);
    }
}

void PvpCatalogue::InitPvpChatMessageData() {
    mPvpChatMessageDic_.clear();
    for (int row = 0; row < RowCount(tables::GD_TYPE_Phrase); ++row) {
        mPvpChatMessageDic_[row] = std::make_shared<PvpChatMessage>(row);
    }
}

// The pointer leads into the catalogue's own list, whose content changes when InitPvpLevelData
// runs again. Null means that the type has no list.
const SharedList<BattleWaveData>* PvpCatalogue::GetPvpBattleWaveByType(PvpLevelDataType type) const {
    switch (type) {
        case PvpLevelDataType::eCoinLevel:
            return &mPvpCoinLevelWaveDataList_;
        case PvpLevelDataType::eDiamondLevel:
            return &mPvpDiamondLevelWaveDataList_;
        case PvpLevelDataType::eCoinBossLevel:
            return &mPvpCoinBossLevelWaveDataList_;
        case PvpLevelDataType::eDiamondBossLevel:
            return &mPvpDiamondBossLevelWaveDataList_;
        case PvpLevelDataType::eEnemyLevel:
            return &mPvpEnemyLevelWaveDataList_;
        default:
            return nullptr;
    }
}

// Shared by the draw and by RivalWaveNumbers, so that both go by the same stake. Null for a type
// without boss waves, which the draw turns into -1.
const WaveDataList* PvpCatalogue::RivalBossWaves() const {
    switch (*PvpDuel::mPvpFriendlyType_) {
        case PvpFriendlyType::eCoin1000:
        case PvpFriendlyType::eCoin5000:
        case PvpFriendlyType::eCoin10000:
            return &mPvpCoinBossLevelWaveDataList_;
        case PvpFriendlyType::eDiamond100:
            return &mPvpDiamondBossLevelWaveDataList_;
        default:
            return nullptr;
    }
}

int PvpCatalogue::GetPvpRandomBossWaveIndex() const {
    const WaveDataList* bosses = RivalBossWaves();
    return bosses ? DrawWaveNumber(*bosses) : -1;
}

int PvpCatalogue::GetPvpRandomEnemyWaveIndex() const {
    return DrawWaveNumber(mPvpEnemyLevelWaveDataList_);
}

// Gathers every number that the enemy and boss draws could give for the current stake, enemies
// first. Parts that are not numbers are left out, and a number named twice appears twice.
std::vector<int> PvpCatalogue::RivalWaveNumbers() const {
    std::vector<int> numbers;
    const auto add = [&](const WaveDataList& waves) {
        for (const auto& wave : waves) {
            for (const auto part : std::views::split(std::string_view(wave->mWaveCreateRandomStr_), '/')) {
                if (const auto number = TryParse<int32_t>(std::string_view(part.begin(), part.end()))) {
                    numbers.push_back(*number);
                }
            }
        }
    };
    add(mPvpEnemyLevelWaveDataList_);
    if (const WaveDataList* bosses = RivalBossWaves()) add(*bosses);
    return numbers;
}

std::shared_ptr<PvpRankScoreData> PvpCatalogue::GetPvpRankScoreData(int index) const {
    return FindOrEmpty(mPvpRankScoreDataList_, index);
}

// The skills are those of SkillOffers; no Init here fills them.
std::shared_ptr<InteractionSkill> PvpCatalogue::GetInteractionSkillData(int index) const {
    return FindOrEmpty(Running<SkillOffers>().mIncreaseDmgStageSkilDic_, index);
}

std::shared_ptr<PvpBattlePass> PvpCatalogue::GetPvpBattlePassDataByIndex(int index) const {
    return FindOrEmpty(mPvpBattlePassDic_, index);
}

// With rungs at 0, 100 and 250, a score of 99 gives the first and 100 the second, since a rung is
// reached at exactly its score. A score below the first rung still gets that rung; null comes only
// from an empty ladder.
std::shared_ptr<PvpRankScoreData> PvpCatalogue::GetPvpRankScoreDataByScore(int curScore) const {
    std::shared_ptr<PvpRankScoreData> reached;
    for (const auto& [row, rung] : mPvpRankScoreDataList_) {
        if (rung->mNeedScore_ > curScore) return reached ? reached : rung;
        reached = rung;
    }
    return reached;
}

// Picks at random among the phrases of that type, or gives null when there are none.
std::shared_ptr<PvpChatMessage> PvpCatalogue::GetPvpChatMessageDataByType(int type) const {
    SharedList<PvpChatMessage> phrases;
    for (const auto& [row, phrase] : mPvpChatMessageDic_) {
        if (phrase->mType_ == type) phrases.push_back(phrase);
    }
    return phrases.empty() ? nullptr : DrawOneOf(phrases, Random::Source());
}

// One bit for each rung in row order; the overload that takes bits reads them back by the same
// positions.
std::vector<bool> PvpCatalogue::mPvpRankRewardGetBits() const {
    std::vector<bool> bits;
    for (const auto& [row, rung] : mPvpRankScoreDataList_) bits.push_back(rung->mGotTag_);
    return bits;
}

void PvpCatalogue::mPvpRankRewardGetBits(const std::vector<bool>& bits) {
    size_t position = 0;
    for (const auto& [row, rung] : mPvpRankScoreDataList_) {
        // Rungs beyond the end of the bits become unclaimed: two bits for three rungs clear the
        // third. Surplus bits are ignored.
        rung->mGotTag_ = position < bits.size() && bits[position];
        ++position;
    }
}
