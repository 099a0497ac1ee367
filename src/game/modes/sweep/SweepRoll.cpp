/*
 * Rolls the reward of one sweep inside the constructor, which picks a routine by sweep type. The
 * routines work out amounts from sweep records, stage data or a table's links and hand them to the
 * Add helpers, which fill the item list. Gold goes through AddGold, so that the bonus and the gold
 * event are applied in one place, while experience is only stored as a number. Campaign stages
 * also spend a shared equipment allowance, so building a second object to see the result again
 * would roll anew and could use up more of it.
 */
#include "game/modes/sweep/SweepRoll.h"

#include "data/Tables.h"
#include "data/rules/Draws.h"
#include "data/stages/StageData.h"
#include "game/flow/ending/BattleResult.h"
#include "game/modes/sweep/SweepData.h"
#include "game/modes/sweep/SweepRecords.h"
#include "game/session/Calendar.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/battle/StageCatalogue.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/TimedOffers.h"
#include "protocol/common/Activities.pb.h"
#include "tables/Activity.h"
#include "tables/Armor.h"
#include "tables/Chip.h"
#include "tables/Item.h"
#include "tables/SkillModule.h"
#include "tables/SweepReward.h"
#include "tables/Weapon.h"
#include "tables/Wingman.h"

namespace {

constexpr int kWavesPerChest = 5;
constexpr int kMostBronzeChests = 4;
/// A sweep brings this share of the drops that a fight would.
constexpr float kSweepYield = 0.7f;
/// Up to this many items, a stage's count does not vary.
constexpr int kFewItems = 10;
constexpr int kSpringFestivalToken = 61, kAnniversaryToken = 71;

int Between(int least, int most) {
    // Range leaves out its upper end, so the + 1 lets the highest value itself come up.
    return Random::Range(least, most + 1);
}

/// Give or take a tenth.
float Varied(int amount) {
    // The product is taken in 64 bits, as an amount times 110 can exceed an int. An amount of 1000
    // gives 900 to 1100, and the fraction is kept for the caller to round.
    return static_cast<float>(int64_t{amount} * Between(90, 110)) / 100.f;
}

int Yield(int amount) {
    // Rounding up keeps a positive amount from falling to nothing: 1 stays 1, and 5 gives 3.5 and
    // so 4.
    return static_cast<int>(std::ceil(static_cast<float>(amount) * kSweepYield));
}

int Successes(int trials, int percent) {
    int count = 0;
    for (int trial = 0; trial < trials; ++trial) count += Random::Range(0, 100) < percent;
    return count;
}

int StageReached() {
    return Running<PlayerProgress>().mAchieveStage_;
}

std::vector<RowRef> DropsFrom(const StageData& stage, std::initializer_list<int> tables) {
    std::vector<RowRef> drops;
    for (const StageDropData& drop : stage.mDroppableDataList_) {
        if (std::ranges::count(tables, drop.mDataTypeIndex_)) drops.push_back({drop.mDataTypeIndex_, drop.mDataIndex_});
    }
    return drops;
}

/// The item rows of the holidays that are on.
std::vector<int> HolidayTokens() {
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    std::vector<int> tokens;
    const auto consider = [&](const auto& holiday, int token) {
        // The start time belongs to the holiday and the end time does not. A holiday with no data
        // is passed over, and several may be on at once.
        if (holiday && holiday->starttime() <= now && now < holiday->endtime()) tokens.push_back(token);
    };
    const TimedOffers& offers = Running<TimedOffers>();
    consider(offers.mChristmasData, static_cast<int>(ItemType::eChristmasStocking));
    consider(offers.mSpringFestivalData, kSpringFestivalToken);
    consider(offers.mAnniversaryData, kAnniversaryToken);
    return tokens;
}

/// The tokens of one holiday that a fight through the stage might have dropped.
int TokensOfFight(const StageData& stage, int index) {
    const int waves = stage.mWaveCount_;
    const int tens = waves / 10;
    if (index == 0) return Successes(waves - tens, 50);
    switch (stage.mGameModeType_) {
        case GameModeType::eNormalMode:
            return waves - tens + Successes(waves - tens, 20);
        case GameModeType::eDefendMode: {
            // Each full ten waves take four off: 30 waves leave 30 - 12 = 18, which give 36 tokens
            // and up to 18 more.
            const int fought = waves - tens * 4;
            return 2 * fought + Successes(fought, 50);
        }
        case GameModeType::eBossMode:
            return waves + Successes(waves, 50);
        default:
            return 0;
    }
}

}  // namespace

SweepRoll::SweepRoll(SweepType type, int level, int goldBonus) : mGoldBonus_(goldBonus) {
    // The two flights are known to the analytics by each other's name.
    switch (type) {
        case SweepType::ST_endless:
            RollEndless();
            analytics::TrackEvent("raid_endless");
            break;
        case SweepType::ST_bossRush:
            analytics::TrackEvent("raid_bossrush");
            RollBossRush();
            break;
        case SweepType::ST_annihulate:
            RollFlight(tables::SweepReward::row::Annihilation, false);
            analytics::TrackEvent("raid_chase");
            break;
        case SweepType::ST_chase:
            RollFlight(tables::SweepReward::row::Chase, true);
            analytics::TrackEvent("raid_annihilate");
            break;
        case SweepType::ST_illegalZone:
            RollForbiddenZone(level);
            analytics::TrackEvent("raid_illegalzone");
            break;
        case SweepType::ST_MainTrace:
            RollStage(level);
            break;
        default:
            break;
    }
}

void SweepRoll::RollEndless() {
    // Whole division: a record of 23 waves gives 4 bronze chests, and 25 or more gives 4 bronze
    // and one gold.
    const int chests = Manager<SweepRecords>().mEndlessMaxWave_ / kWavesPerChest;
    if (chests > 0) Add(ItemType::eBronzeChest, std::min(chests, kMostBronzeChests));
    if (chests > kMostBronzeChests) Add(ItemType::eGoldChest, 1);
}

void SweepRoll::RollBossRush() {
    const auto stage = Running<StageCatalogue>().GetActivityStageData(tables::Activity::row::BossRush);
    if (!stage) return;
    int least = 0, most = 0;
    for (const auto& wave : stage->mBattleWaveDataList_) {
        least += wave->mBossRushDropSkillMTCount_.first;
        most += wave->mBossRushDropSkillMTCount_.second;
    }
    // One draw is made over the summed ranges. Waves of 1 to 2 and 2 to 4 give 3 to 6, and after
    // Yield 3 to 5. The test keeps an empty or reversed range out of the draw.
    if (least >= 1 && most >= least) AddRolledOut(ItemData::CreateRandomPilotMaterialItem(Yield(Between(least, most))));
}

void SweepRoll::RollFlight(int row, bool paysParts) {
    int gold = 0;
    // Filled by the loop and added after it, so the list runs gold, materials, equipment whatever
    // the order of the links.
    std::shared_ptr<ItemData> materials, equipment;
    for (const DataLinkList& link : Links(tables::SweepReward::kTable, row)) {
        const auto item = static_cast<ItemType>(link.row);
        const auto roll = [&] { return Between(link.Value(0), link.Value(1)); };
        if (item == ItemType::eGold) {
            // The + 1 keeps the gold from being multiplied by zero: a roll of 50 gives 50 at stage
            // 0 and 200 at stage 3.
            gold = roll() * (StageReached() + 1);
        } else if (item == ItemType::eExp) {
            mExp_ = link.Value(0);
        } else if (paysParts && item == ItemType::eRandMaterial) {
            materials = ItemData::Create(item, roll() * std::max(StageReached(), 1));
        } else if (paysParts && (item == ItemType::eRandEquip1 || item == ItemType::eRandEquip1_Chase)) {
            equipment = ItemData::Create(item, roll());
        }
    }
    AddGold(gold, "mopup_coins");
    AddRolledOut(materials);
    AddRolledOut(equipment);
}

void SweepRoll::RollForbiddenZone(int level) {
    int gold = 0, airframes = 0;
    for (const DataLinkList& link : Links(tables::SweepReward::kTable, tables::SweepReward::row::ForbiddenZone)) {
        const auto item = static_cast<ItemType>(link.row);
        // The level shifts both ends of the range: 10 to 20 with 5 per level is 30 to 40 at level
        // 4.
        const auto roll = [&] { return Between(link.Value(0), link.Value(1)) + level * link.Value(2); };
        if (item == ItemType::eMaterialPlane) airframes = roll();
        if (item == ItemType::eGold) gold = roll();
        if (item == ItemType::eExp) mExp_ = link.Value(0);
    }
    AddGold(gold, "mopup_coins");
    if (airframes > 0) Add(ItemType::eMaterialPlane, airframes);
}

void SweepRoll::RollStage(int index) {
    const auto stage = Running<StageCatalogue>().GetStageData(index);
    if (!stage) return Log::Warning("MainTraceSweep_stageData is null");
    AddGold(static_cast<int>(std::ceil(Varied(stage->mSweepGoldCount_))), "mop_chapter_coins");
    RollStageItems(*stage, index);
    RollStageEquipment(*stage);
    mExp_ = stage->mSweepExp_;
}

void SweepRoll::RollStageItems(const StageData& stage, int index) {
    const std::vector<RowRef> drops = DropsFrom(stage, {tables::Item::kNumber});
    int rolls = stage.mSweepItemCount_;
    // Cut to a whole number, so 11 becomes 9 to 12.
    if (rolls > kFewItems) rolls = static_cast<int>(Varied(rolls));
    OrderedMap<int, int> counts;
    // Repeated draws of a row build one stack. The test for an empty list comes before the draw,
    // which needs something to draw from.
    for (; rolls > 0 && !drops.empty(); --rolls) ++counts[DrawOneOf(drops, Random::Source()).row];

    if (const std::vector<int> tokens = HolidayTokens(); StageReached() > 0 && !tokens.empty()) {
        if (const int count = Yield(TokensOfFight(stage, index)); count > 0) {
            // Each holiday gets the full count, not a share of it. A token that also dropped joins
            // that row's count.
            for (const int token : tokens) counts[token] += count;
        }
    }
    for (const auto& [row, count] : counts) Add(tables::Item::kNumber, row, count);
}

void SweepRoll::RollStageEquipment(const StageData& stage) {
    using namespace tables;
    std::vector<RowRef> drops =
        DropsFrom(stage, {Weapon::kNumber, Armor::kNumber, Chip::kNumber, Wingman::kNumber, SkillModule::kNumber});
    // A reference into the shared battle result, so the decrement below outlasts this sweep and
    // limits later ones too.
    int& allowance = Manager<BattleResult>().mDropEquipMaxCount_;
    const int attempts = Random::Range(0, stage.mSweepEquipCount_) + 1;
    const int pieces = std::min({attempts, allowance, static_cast<int>(drops.size())});
    for (int piece = 0; piece < pieces; ++piece) {
        // Add reads the drawn entry before erase makes the iterator invalid. Removing the entry
        // means that it cannot be drawn again.
        const auto drawn = drops.begin() + DrawPosition(drops.size(), Random::Source());
        Add(drawn->table, drawn->row, 1);
        drops.erase(drawn);
        --allowance;
    }
    if (pieces > 0) SaveSection(ArchiveSection::eOtherInfo);
}

void SweepRoll::Add(int table, int row, int count) {
    if (auto item = Storage::CreateBaseItem(table, row, count)) mItems_.push_back(std::move(item));
}

void SweepRoll::Add(ItemType type, int count) {
    Add(tables::Item::kNumber, static_cast<int>(type), count);
}

void SweepRoll::AddGold(int amount, std::string_view event) {
    if (amount <= 0) return;
    // Assigns instead of adding, which fits because a sweep calls this at most once. 1000 with a
    // bonus of 35 becomes 1000 * 135 * 0.01 = 1350; a fraction is dropped.
    mGold_ = static_cast<int>(static_cast<float>(int64_t{amount} * (mGoldBonus_ + 100)) * 0.01f);
    Add(ItemType::eGold, mGold_);
    analytics::TrackEvent(event, Format("value,{0}", mGold_));
}

void SweepRoll::AddRolledOut(const std::shared_ptr<ItemData>& randomItem) {
    // The goods inside go into the list, not the random item itself. A null item, as when no link
    // named one, adds nothing.
    if (const auto goods = randomItem ? randomItem->GetRandomList() : nullptr) {
        mItems_.insert(mItems_.end(), goods->begin(), goods->end());
    }
}
