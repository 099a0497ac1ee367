/*
 * Tracks the damage dealt to the weekly boss and the goods left to buy, and starts both afresh
 * when the week changes. Two week numbers drive this: the one being shown and the one the player's
 * data belongs to; a difference between them triggers the reset. The shelf of goods follows from
 * the second.
 */
#include "game/modes/WorldBossWeek.h"

#include "data/activities/WorldBossConversion.h"
#include "framework/collections/Lookup.h"
#include "game/flow/modes/WorldBossRun.h"
#include "game/session/Calendar.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/Rankings.h"
#include "game/sync/catalogues/ModeCatalogue.h"
#include "save/PlayerArchive.h"
#include "save/files/ArchiveData.h"

namespace {

constexpr int kShelves = 4;
constexpr size_t kGroup = 3;
constexpr size_t kShortenedFrom = 6;
constexpr std::string_view kSuffixes[] = {"K", "M", "B", "T", "aa", "ab", "ac", "ad"};

// Four shelves take turns, so week 6 reads shelf 2. A shelf that is not in the catalogue gives an
// empty list.
SharedList<WorldBossItemData> ShelfOf(int week) {
    const auto shelf = FindOrEmpty(Running<ModeCatalogue>().mWorldBossConversionDic_, week % kShelves);
    return shelf ? shelf->mWorldBossItemDataList_ : SharedList<WorldBossItemData>{};
}

}  // namespace

void WorldBossWeek::AllAtkWorldBossDamage(int damage) {
    mAllAtkWorldBossDamage_ = damage;
    Log::Info("###### WORLD BOSS ###### AllAtkWorldBossDamage:{0}", damage);
}

bool WorldBossWeek::UpdateTempAtkWorldBossDamage() {
    WorldBossRun& run = Manager<WorldBossRun>();
    // A run that only equals the best is no record, and its damage is not cleared.
    if (mTempAtkWorldBossDamage_ >= run.AtkWorldBossDamage()) return false;
    mTempAtkWorldBossDamage_ = run.AtkWorldBossDamage();
    run.AtkWorldBossDamage(0);
    return true;
}

void WorldBossWeek::GetWorldBossWeekIndex(int week) {
    mWeekIndex_ = week;
    if (week != mTempWeekIndex_) {
        // Adopting the week first makes a repeated call with the same number skip this block, so
        // damage dealt since then is not wiped again.
        GetTempWeekIndex(week);
        if (ArchiveData* archive = CurrentArchive()) archive->_mWorldBossConversionData.clear();
        Running<ModeCatalogue>().InitWorldBossConversion();
        AllAtkWorldBossDamage(0);
        auto& records = Running<Rankings>().mExRankDataDic_;
        if (records.contains(Rankings::kWorldBossRanking)) records[Rankings::kWorldBossRanking].mHighestScore_ = 0;
        Log::Info("WeekIndex = {}", week);
    }
    SaveSection(ArchiveSection::eOtherInfo);
}

void WorldBossWeek::GetTempWeekIndex(int week) {
    mTempWeekIndex_ = week;
    SaveSection(ArchiveSection::eOtherInfo);
    Log::Info("TempWeekIndex = {}", week);
}

std::vector<uint32_t> WorldBossWeek::GetWorldBossConversionData() const {
    std::vector<uint32_t> counts;
    for (const auto& goods : ShelfOf(mTempWeekIndex_)) counts.push_back(goods->mRemainConversionCount_);
    return counts;
}

void WorldBossWeek::SetWorldBossConversionData(std::span<const uint32_t> counts) {
    const SharedList<WorldBossItemData> shelf = ShelfOf(mTempWeekIndex_);
    // The loop below indexes both lists by the shelf's length, so a shorter list would be read
    // past its end.
    if (shelf.size() != counts.size()) return;
    for (size_t i = 0; i < shelf.size(); ++i) shelf[i]->mRemainConversionCount_ = counts[i];
}

// For "1234567" suffix is 0 and kept is 4: the head 1234 rounds up on the next digit, 5, to
// "1,235K". For "123456789" suffix is 1 and kept is 3, and the 4 that follows rounds down: "123M".
std::string WorldBossWeek::Numdispose(std::string_view digits) {
    if (digits.size() < kShortenedFrom) return Calendar::GroupedDigits(digits);
    const size_t suffix = (digits.size() - kShortenedFrom) / kGroup;
    const size_t kept = (digits.size() - kShortenedFrom) % kGroup + kGroup;
    // Between 3 and 5 digits are kept, so the head fits an int32_t and, with at least 6 digits in
    // all, digits[kept] exists.
    const std::optional<int32_t> head = TryParse<int32_t>(digits.substr(0, kept));
    // The last suffix serves up to 29 digits; a longer number comes back whole, as does text that
    // does not parse.
    if (!head || suffix >= std::size(kSuffixes)) return std::string(digits);
    return Calendar::GroupedDigits(std::to_string(*head + (digits[kept] > '4' ? 1 : 0))).append(kSuffixes[suffix]);
}
