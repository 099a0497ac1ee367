/*
 * Moves the analytics counters between their owners and four sections of ArchiveData. The key
 * functions gather values from several managers and serve both writing and reading; flags are
 * packed as text of ones and zeros, and lists are handled by position or by item type.
 * SectionLayout constants bind them to the archive. Two loaders prepare the counters before
 * reading: one runs initDotData, the other empties the goods map. Flag and entry lists are never
 * resized by a load, so they must have their full length beforehand.
 */
#include "save/sections/progress/DotSections.h"

#include <nlohmann/json.hpp>

#include "battle/player/health/DeathAnalytics.h"
#include "game/Facets.h"
#include "game/session/StageRecords.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/SpendingCounters.h"
#include "game/sync/TaskBook.h"
#include "save/files/SectionLayout.h"

namespace {

/// "1" or "0" for each bit, with bit 0 first. Reading sets only the bits that the text reaches, and any character
/// but "1" clears its bit.
void BitStringKey(Section& keys, std::string_view name, std::vector<bool>& bits) {
    // Built even when reading, since Key takes one string for both directions.
    std::string text;
    for (const bool bit : bits) text += bit ? '1' : '0';
    if (!keys.Key(name, text)) return;
    // The shorter length wins. With seven flags and the text "101", flags 0 and 2 are set, flag 1
    // is cleared and flags 3 to 6 keep their values; with a longer text the surplus is ignored.
    for (size_t i = 0; i < std::min(bits.size(), text.size()); ++i) bits[i] = text[i] == '1';
}

/// Element k sets entry k when it holds a number; the other elements keep their places.
void EnterTimesKey(Section& keys, std::vector<int>& entries) {
    constexpr std::string_view kName = "FirstPassStageEnterTimes";
    keys.PutObjects(kName, entries, [](Section& element, int& times) { element.Key("EnterTimes", times); });
    // Also guards the next line, which dereferences the result of Find without a check.
    if (!keys.GetsArray(kName)) return;
    const Json& array = *json::Find(keys.Object(), kName);
    // Walks the array by index so that a skipped element still uses up its place. Reading 3, an
    // empty object and 5 over the entries 0, 9, 0 gives 3, 9, 5.
    for (size_t k = 0; k < std::min(array.size(), entries.size()); ++k) {
        const auto times = array[k].is_object() ? json::Long(array[k], "EnterTimes") : std::nullopt;
        if (times) entries[k] = static_cast<int>(*times);
    }
}

// One flat object for counters from four owners: AnalyticsCounters, DeathAnalytics,
// SpendingCounters and StageRecords. A name used twice would make two counters share a value, so
// check the whole list before adding one.
void DotKeys(Section& keys) {
    auto& counters = Manager<AnalyticsCounters>();
    auto& deaths = Manager<DeathAnalytics>();
    auto& spending = Manager<SpendingCounters>();
    BitStringKey(keys, "FirstDeadInSevenStage", deaths.mFirstDeadInSevenStage_);
    BitStringKey(keys, "FirstPassSevenStage", counters.mFirstPassSevenStage_);
    EnterTimesKey(keys, counters.mFirstPassStageEnterTimes_);
    keys.Key("FirstReviveDeadWave", deaths.mFirstReviveDeadWave_);
    keys.Key("EveryDayFisrtLoginGame", counters.mEveryDayFisrtLoginGame_);
    keys.Key("EveryDayUseStamina", counters.mEveryDayUseStamina_);
    keys.Key("PassFirstMode", counters.mPassFirstMode_);
    keys.Key("UpgradeEquipTimes", counters.mUpgradeEquipTimes_);
    keys.Key("FirstPassFirstStage", Manager<StageRecords>().mFirstPassFirstStage_);
    keys.Key("FirstPassFirstStageEnterTimes", counters.mFirstPassFirstStageEnterTimes_);
    keys.Key("LastLevel", counters.mLastLevel_);
    keys.Key("LastWave", counters.mLastWave_);
    // The key lacks the "Times" of its member; the amount is stored under the next key.
    keys.Key("ConsumeStamina", counters.mConsumeStaminaTimes_);
    keys.Key("ConsumeStaminaValue", counters.mConsumeStaminaValue_);
    keys.Key("GetCoinValue", counters.mGetCoinValue_);
    keys.Key("GetDiamondValue", counters.mGetDiamondValue_);
    keys.Key("DoFpsDot", counters.mDoFpsDot_);
    keys.Key("FirstPurchase", counters.mFirstPurchase_);
    keys.Key("FreePlaneUpgradeTimes", counters.mFreePlaneUpgradeTimes_);
    keys.Key("AdPlayTimes", counters.mAdPlayTimes_);
    keys.Key("ConsumeDiamondCount", spending.mConsumeDiamondCount_);
    keys.Key("LevelStartTimes", counters.mLevelStartTimes_);
    keys.Key("AmountSpent10", counters.mAmountSpent10_);
    keys.Key("PurChaseBeforeLvl2", counters.mPurChaseBeforeLvl2_);
    keys.Key("PurchaseIntention", counters.mPurchaseIntention_);
    keys.Key("GemSpent500", spending.mGemSpent500_);
    keys.Key("GemSpent1000", spending.mGemSpent1000_);
    keys.Key("GemSpent2000", spending.mGemSpent2000_);
    keys.Key("DailyRewardDot", counters.mDailyRewardDot_);
    keys.Key("CloseDailyReward", counters.mCloseDailyReward_);
    keys.Key("ClickUpdateTalent", counters.mClickUpdateTalent_);
    keys.Key("CloseTalentUpdate", counters.mCloseTalentUpdate_);
    keys.Key("ClickTabMainMenu", counters.mClickTabMainMenu_);
    keys.Key("ClickTabEquip", counters.mClickTabEquip_);
    keys.Key("ClickTabActivity", counters.mClickTabActivity_);
    keys.Key("ClickTabShaop", counters.mClickTabShaop_);
    keys.Key("ClickStartBtn", counters.mClickStartBtn_);
    keys.Key("GewWheelPopBuyGem", counters.mGewWheelPopBuyGem_);
    keys.Key("LuckyChesetPopBuyGem", counters.mLuckyChesetPopBuyGem_);
    keys.Key("EpicTreasurePopBuyGem", counters.mEpicTreasurePopBuyGem_);
    keys.Key("SignDayThreeTag", counters.mSignDayThreeTag_);
    keys.Key("SignDayFiveTag", counters.mSignDayFiveTag_);
    keys.Key("SignDaySevenTag", counters.mSignDaySevenTag_);
    keys.Key("GemWheelDotTag", counters.mGemWheelDotTag_);
    keys.Key("PvpOpenNumber", counters.mPvpOpenNumber);
    keys.Key("TrialfieldUseCoins", counters.mTrialfieldUseCoins);
    keys.Key("TrialfieldGetCoins", counters.mTrialfieldGetCoins);
    keys.Key("TrialfieldPlayCount", counters.mTrialfieldPlayCount);
    // Written in its place, and read last.
    keys.Put("TrialfieldPlay_Gems", counters.mTrialfieldPlayGems);
    keys.Key("GemShopMonthPack", counters.mShopMonthPack);
    keys.Key("GemActiveMonthPack", counters.mActiveMonthPack);
    keys.Key("GemBuyShopMonthPack", counters.mBuyShopMonthPack);
    keys.Key("BuyActiveMonthPack", counters.mBuyActiveMonthPack);
    keys.Key("ClickPowerNumber", counters.mClickPower);
    keys.Key("ClickPowerPlayer", counters.mClickPowerPlayer);
    // The reading half of the Put above. Both lines must name the same key and member, or the
    // value would be saved but not restored.
    keys.Get("TrialfieldPlay_Gems", counters.mTrialfieldPlayGems);
}

// The flags have a section to themselves, and the digit at the end of the key is part of the saved
// name.
void FirstTimeKeys(Section& keys) {
    BitStringKey(keys, "FirstTimeDotBit2", Manager<AnalyticsCounters>().mFirstTimeDotBit_);
}

// Changing the key, suffix included, would leave the flags of existing archives unread.
void FunnelKeys(Section& keys) {
    BitStringKey(keys, "LoudouTrackBit_20220715", Manager<AnalyticsCounters>().mLoudouTrackBit_);
}

void GoodsKeys(Section& keys) {
    auto& counters = Manager<AnalyticsCounters>();
    constexpr std::string_view kName = "ItemTypeAndCount";
    // The item type is stored as its number, so renumbering ItemType would give saved counts to
    // other items.
    keys.PutObjects(kName, counters.mGoodsGetValue_, [](Section& element, const auto& entry) {
        element.Put("ItemType", static_cast<int>(entry.first));
        element.Put("ItemCount", entry.second);
    });
    keys.GetObjects(kName, [&](Section& element) {
        // Both start at 0 so that they hold a defined value whatever the element brings.
        int type = 0;
        int count = 0;
        element.Key("ItemType", type);
        element.Key("ItemCount", count);
        // Adds to the map without emptying it, so the caller has to do that first. An item type
        // listed twice fails the read; the counts are not summed.
        if (!counters.mGoodsGetValue_.try_emplace(static_cast<ItemType>(type), count).second)
            Section::ThrowRepeatedKey(kName);
    });
    keys.Key("IsOpenNoviceTask", counters.mIsOpenNoviceTask_);
    TaskBook& book = Running<TaskBook>();
    // The key is built from the mark's value but the flag is found by its index. A mark of 20 at
    // index 1 would use the key IsAchieveSevact_20 and flag 1, so changing a value in
    // kIntegralMarks also changes the saved name.
    for (size_t mark = 0; mark < TaskBook::kIntegralMarks.size(); ++mark)
        keys.Key(fmt::format("IsAchieveSevact_{}", TaskBook::kIntegralMarks[mark]), book.IsAchieveSevact(mark));
}

constexpr SectionLayout kDots{&ArchiveData::_mDotData_, "LoadDotData Error", DotKeys};
constexpr SectionLayout kFirstTime{&ArchiveData::_mFirstTimeDot2_, "LoadFirstTimeDotData Error", FirstTimeKeys};
// Saved as the first waves start.
constexpr SectionLayout kFunnel{&ArchiveData::_mLoudouTrack_, "LoadLoudouTrackData Error", FunnelKeys, true};
constexpr SectionLayout kGoods{&ArchiveData::_mDotDataWithGoods_, "LoadDotDataWithGoods Error", GoodsKeys};

}  // namespace

void DotSections::saveDotData(ArchiveData* data, bool isDirectSave) {
    kDots.Save(data, isDirectSave);
}

void DotSections::LoadDotData(const ArchiveData* data) {
    // Comes first, and even for a null archive. After the load it would act on the values just
    // read.
    Manager<AnalyticsCounters>().initDotData();
    kDots.Load(data);
}

void DotSections::SaveFirstTimeDotData(ArchiveData* data, bool isDirectSave) {
    kFirstTime.Save(data, isDirectSave);
}

void DotSections::LoadFirstTimeDotData(const ArchiveData* data) {
    kFirstTime.Load(data);
}

void DotSections::SaveLoudouTrackData(ArchiveData* data, bool isDirectSave) {
    kFunnel.Save(data, isDirectSave);
}

void DotSections::LoadLoudouTrackData(const ArchiveData* data) {
    kFunnel.Load(data);
}

void DotSections::SaveDotDataWithGoods(ArchiveData* data, bool isDirectSave) {
    kGoods.Save(data, isDirectSave);
}

void DotSections::LoadDotDataWithGoods(const ArchiveData* data) {
    // Returns before the clear, so a null archive or an empty section leaves the goods in memory
    // as they are.
    if (!data || data->_mDotDataWithGoods_.empty()) return;
    // GoodsKeys reports a type already in the map as repeated, so loading over earlier counts
    // would fail without this.
    Manager<AnalyticsCounters>().mGoodsGetValue_.clear();
    kGoods.Load(data);
}
