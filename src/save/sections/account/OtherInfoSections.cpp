/*
 * Copies the marks and counters of many managers into two archive sections and back. OtherInfoKeys
 * and OtherInfo2Keys each list the keys of one section, and the same list runs for saving and
 * loading, so a key's place in it is also its place in the reading order. Values that need more
 * than a plain key go through the helpers defined first, which turn collections, bits and a
 * message into text or apply a rule to what was read. Two layouts tie the lists to their archive
 * fields. Saving the first section also saves the second, but each is loaded by its own call.
 */
#include "save/sections/account/OtherInfoSections.h"

#include "data/pvp/PvpRankScoreData.h"
#include "data/rules/BoxDraw.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/drops/BonusDrops.h"
#include "game/flow/drops/EnemyDrops.h"
#include "game/flow/ending/BattleResult.h"
#include "game/flow/ending/FailureOffer.h"
#include "game/flow/events/WaveEvents.h"
#include "game/flow/modes/HalfProgress.h"
#include "game/flow/stage/StageOpening.h"
#include "game/modes/BossRushRecord.h"
#include "game/modes/EndlessRecord.h"
#include "game/modes/PvpStanding.h"
#include "game/modes/WorldBossWeek.h"
#include "game/offers/EventCounters.h"
#include "game/offers/GiftOffers.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/Purchases.h"
#include "game/payments/VipMails.h"
#include "game/session/MenuMarks.h"
#include "game/session/PlayerHistory.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProfile.h"
#include "game/sync/DailyAllowances.h"
#include "game/sync/Mailbox.h"
#include "game/sync/OfferLists.h"
#include "game/sync/TaskBook.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/catalogues/PvpCatalogue.h"
#include "net/wire/Base64.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "save/files/PairLists.h"
#include "save/files/SectionLayout.h"

namespace {

/// A collection of numbers as a string that holds their text list. Gives what it has read, if the string is not empty.
template <class Collection, class Number = typename Collection::value_type>
std::optional<std::vector<Number>> TextListKey(Section& keys, std::string_view name, const Collection& numbers,
                                               Number unreadable = 0) {
    // This list is used twice: first for the current numbers on their way out, then as the
    // destination of the texts that are read.
    PairLists::TextList texts;
    for (const Number number : numbers) texts.push_back(ToText(number));
    std::string text = PairLists::GenerateJsonStr(texts);
    // No result means that Key read nothing or that the text gave no list. Callers then leave
    // their collection as it is.
    if (!keys.Key(name, text) || !PairLists::LoadFromJsonStr(text, texts)) return std::nullopt;

    std::vector<Number> read;
    // An element that is not a number keeps its place as the substitute value: the texts 5, x and
    // 7 give 5, 0 and 7 with the default.
    for (const std::string& element : texts) read.push_back(TryParse<Number>(element).value_or(unreadable));
    return read;
}

/// Reading replaces the collection with the numbers above 0.
template <class Collection>
bool PositivesKey(Section& keys, std::string_view name, Collection& numbers) {
    // The type of the numbers comes from the collection's value_type, and unreadable elements
    // become 0, which the filter below then removes.
    auto read = TextListKey(keys, name, numbers);
    if (!read) return false;
    // For example, 5, 0 and -2 leave only 5. If nothing is left, the collection is emptied and the
    // result is still true, because a list was read.
    std::erase_if(*read, [](auto number) { return !(number > 0); });
    numbers = Collection(read->begin(), read->end());
    return true;
}

/// Reading adds to the set.
template <class Number>
void GrowingSetKey(Section& keys, std::string_view name, OrderedSet<Number>& set, int unreadable) {
    // The braces forbid a narrowing conversion, so this compiles only for a Number that can hold
    // every int.
    if (const auto read = TextListKey(keys, name, set, Number{unreadable})) {
        // Numbers already in the set stay, so loading merges the archive into memory. An
        // unreadable element goes in as the substitute the caller chose, 0 for
        // NewMarkedStageSkills and -1 for ownedItemSetJson.
        for (const Number number : *read) set.insert(number);
    }
}

/// "0" or "1" for each bit, with bit 0 first.
template <size_t Count>
void BitsKey(Section& keys, std::string_view name, std::bitset<Count>& bits) {
    // to_string puts the highest bit first, hence the reversal. Four bits with bits 0 and 2 set
    // give "0101", which is stored as "1010".
    std::string text = bits.to_string();
    std::ranges::reverse(text);
    if (!keys.Key(name, text)) return;
    // The loop stops at the shorter of the two lengths. A short text leaves the remaining bits
    // unchanged, surplus characters are ignored, and any character other than '1' clears its bit.
    for (size_t i = 0; i < std::min(Count, text.size()); ++i) bits[i] = text[i] == '1';
}

void DecimalTextKey(Section& keys, std::string_view name, uint64_t& number) {
    // The number is stored as a string, and the callback turns a string that was read back into a
    // number. Text that is no number, such as "abc", leaves the present value in place.
    keys.Key(name, std::to_string(number),
             [&](const std::string& text) { number = TryParse<uint64_t>(text).value_or(number); });
}

/// The message in Base64, and no key while there is none.
void ActivityStatusKey(Section& keys, std::string_view name, std::shared_ptr<ActivityLevelStatus>& status) {
    // Put and Get are used separately because a null status has to leave the key out, which also
    // keeps SerializeAsString from being called on null.
    if (status) keys.Put(name, wire::ToBase64(status->SerializeAsString()));
    std::string text;
    // Without the key, the status in memory stays as it is. This differs from a key with
    // unreadable content, which ends in null below.
    if (!keys.Get(name, text)) return;
    // The new message replaces the old one before decoding, so ParseFromString never writes into
    // an object that other holders of the old pointer share.
    status = std::make_shared<ActivityLevelStatus>();
    const std::optional<std::string> bytes = wire::FromBase64(text);
    if (bytes && status->ParseFromString(*bytes)) return;
    // A failed parse can leave a partly filled message, so it is dropped. The log then tells by
    // bytes which of the two steps failed.
    status = nullptr;
    Log::Info("jx**** loadArchieve mActivityLevelStatus Error {}", bytes ? "not that message" : "not Base64");
}

void PayPlayerKey(Section& keys, std::string_view name, bool& isPayPlayer) {
    keys.Key(name, isPayPlayer);
    // Payments can only raise the mark, never clear it: a stored false with a total of 3 becomes
    // true. The total comes from the same section, so TotalPayments has to be read before this
    // key.
    if (keys.IsReading() && Manager<PaymentHistory>().mTotalPayments_ > 0) isPayPlayer = true;
}

/// Older archives have one time for both resets.
void WeeklyResetKey(Section& keys, std::string_view name, uint64_t& time) {
    // Only reading without the key takes the daily time, which must therefore have been read
    // already. The IsReading test keeps a save from changing the weekly time.
    if (!keys.Key(name, time) && keys.IsReading()) time = Manager<DailyAllowances>().mLastResetDailyTimestamp;
}

/// Two numbers that are only taken together.
void PairKeys(Section& keys, std::string_view firstName, int& first, std::string_view secondName, int& second) {
    // Reading goes into a copy, so that a lone first number cannot reach the real fields.
    std::pair read(first, second);
    const bool hasFirst = keys.Key(firstName, read.first);
    // Key stands left of && so that the second key is handled whatever the first gave; the other
    // way round, a false hasFirst would skip it. If the fields hold 2 and 3 and the archive has
    // only a first number 7, they remain 2 and 3.
    if (keys.Key(secondName, read.second) && hasFirst) std::tie(first, second) = read;
}

void PvpRewardsKey(Section& keys, std::string_view name, SharedMap<int, PvpRankScoreData>& ranks) {
    // Each rank becomes one object with its map key and its mark. Nothing else of the rank is
    // stored.
    keys.PutObjects(name, ranks, [](Section& element, const auto& rank) {
        element.Put("Index", rank.first);
        element.Put("GotTag", rank.second->mGotTag_);
    });
    keys.GetObjects(name, [&](Section& element) {
        int row = 0;
        // Only ranks already in the map receive their mark, and an unknown Index is passed over.
        // The map must therefore be filled before loading, with no null entries, since the pointer
        // found is dereferenced.
        if (element.Get("Index", row) && ranks.contains(row)) element.Get("GotTag", ranks.at(row)->mGotTag_);
    });
}

// The order matters in two places: TotalPayments comes before IsPayPlayer, and
// LastResetDailyTimeStamp before LastResetWeekTimeStamp. In both cases the later key uses the
// value that the earlier one has just read.
void OtherInfoKeys(Section& keys) {
    auto& tutorial = Manager<TutorialFlags>();
    auto& menu = Manager<MenuMarks>();
    auto& daily = Manager<DailyAllowances>();
    auto& payments = Manager<PaymentHistory>();
    auto& history = Manager<PlayerHistory>();
    keys.Key("Age", Running<PlayerProfile>().mAge_);
    keys.Key("NotCallForceTudor", tutorial.mNotCallForceTudor_);
    keys.Key("SelectStageIndex", Manager<CurrentBattle>().mCurrentStageIndex_);
    keys.Key("GetTreasureKeyTag", tutorial.mGetTreasureKeyTag_);
    keys.Key("OpenTreasureBoxTag", tutorial.mOpenTreasureBoxTag_);
    keys.Key("EquipMenuOpenTag", tutorial.mEquipMenuOpenTag_);
    keys.Key("EquipItemTipsTag", tutorial.mEquipItemTipsTag_);
    keys.Key("EquipPopUpTipsTag", tutorial.mEquipPopUpTipsTag_);
    keys.Key("TalentMenuTipsTag", tutorial.mTalentMenuTipsTag_);
    keys.Key("ActivityMenuOpenTag", tutorial.mActivityMenuOpenTag_);
    keys.Key("ShopClickTipsTag", tutorial.mShopClickTipsTag_);
    keys.Key("BattleTutorialMoveTag", tutorial.mBattleTutorialMoveTag_);
    keys.Key("LastCollectTime", daily.mLastCollectTime_);
    keys.Key("IsDropFirstLimitBox", Manager<BonusDrops>().mIsDroppedFirstTimeLimitBox_);
    keys.Key("TimeLimitBoxTipsTag", tutorial.mTimeLimitBoxTipsTag_);
    keys.Key("BoughtDiamondTag", payments.mBoughtDiamondTag_);
    keys.Key("BoughtDoubleDiamondBit", payments.mBoughtDoubleDiamondBit_);
    keys.Key("LastBuyDiamondTimestamp", payments.mLastBuyDiamondTimestamp);
    keys.Key("KilledEnemyTotalCount", Manager<EnemyDrops>().mKilledEnemyTotalCount_);
    keys.Key("Stage3TeachTag", tutorial.mStage3TeachTag_);
    keys.Key("PilotSkillModeSelectedTag", tutorial.mPilotSkillModeSelectedTag_);
    keys.Key("PilotSkillTeachTag", tutorial.mPilotSkillTeachTag_);
    keys.Key("ActivityOneModeOpenTag", tutorial.mActivityOneModeOpenTag_);
    keys.Key("ActivityTwoModeOpenTag", tutorial.mActivityTwoModeOpenTag_);
    keys.Key("FirstTimeStartAppTag", history.mFirstTimeStartAppTag_);
    keys.Key("RefuseRateTimes", menu.mRefuseRateTimes_);
    keys.Key("PlayerGameTimes", history.mPlayerGameTimes_);
    keys.Key("GetDropExpTeachTag", tutorial.mGetDropExpTeachTag_);
    keys.Key("NoticeMsg", menu.mNoticeMsg_);
    keys.Key("LastRiviveADTime", daily.mLastRiviveADTime_);
    keys.Key("TotalPayments", payments.mTotalPayments_);
    keys.Key("TimeRewardTipsTimes", menu.mTimeRewardTipsTimes_);
    // Put only writes, so loading this section leaves both medal tags as they are in memory, while
    // VipTrail below goes both ways.
    keys.Put("VipLevel", Running<Purchases>().mMedalGotTag_);
    keys.Put("IosVipLevel", Running<Purchases>().mMedalGotTagNew_);
    keys.Key("VipTrail", Running<Purchases>().IsTrail);
    keys.Key("NewBestTimes", menu.mNewBestTimes_);
    PayPlayerKey(keys, "IsPayPlayer", Manager<FailureOffer>().mIsPayPlayer_);
    keys.Key("LastPayTime", payments.mLastPayTime_);
    keys.Key("IsShownUpdateTips", menu.mIsShownUpdateTips_);
    keys.Key("AutoPopToSignTag", menu.mAutoPopToSignTag_);
    keys.Key("PassStageFailTimes", Manager<CurrentBattle>().mPassStageFailTimes_);
    keys.Key("EveryDayFirstPlayStage", daily.mEveryDayFirstPlayStage_);
    keys.Key("FirstRecharger", payments.mFirstRecharger_);
    // Key and field have different names here, as they do in several lines of this list. The key
    // is the stored name and has to stay as it is for existing archives to be read.
    keys.Key("IsSilverDialogPoped", tutorial.mIsTutorialPlaneDialogPoped);
    keys.Key("TalentTimeCollectTeachTag", tutorial.mTalentTimeCollectTeachTag_);
    keys.Key("PlaySecondTimesGame", history.mPlaySecondTimesGame_);
    keys.Key("EquipComposeTeachTag", tutorial.mEquipComposeTeachTag_);
    keys.Key("UpgradePlaneTag", tutorial.mUpgradePlaneTag_);
    keys.Key("ConsumeGemCount", Manager<EventCounters>().mConsumeGemCount_);
    keys.Key("SignedPlaneTipsTag", menu.mSignedPlaneTipsTag_);
    keys.Key("MainLeftMenuBtnOpenTag", menu.mMainLeftMenuBtnOpenTag_);
    keys.Key("MainRightMenuBtnOpenTag", menu.mMainRightMenuBtnOpenTag_);
    keys.Key("GemWheelStartTime", Manager<EventCounters>().mGemWheelStartTime_);
    keys.Key("IsFirstOpenGemWheel", Manager<EventCounters>().mIsFirstOpenGemWheel_);
    keys.Key("GemWheelRemainTimes", Running<TimedOffers>().mGemWheelRemainTimes_);
    // The bits travel as text, so the length of the bitset can change without making the stored
    // text unreadable.
    BitsKey(keys, "KilledEnemyDropBits", history.mKilledEnemyDropBits_);
    keys.Key("HadCompletedAllStage", Manager<BattleResult>().IsCompletedAllStage);
    keys.Key("IsBoughtSuperValuePack", Manager<GiftOffers>().mIsBoughtSuperValue);
    keys.Key("LastGetLoginGitTimestamp", daily.mLastGetLoginGitTimestamp);
    keys.Key("LastGoldBoxAdTimestamp", daily.mLastGoldBoxAdTimestamp);
    keys.Key("LastLegendBoxAdTimestamp", daily.mLastLegendBoxAdTimestamp);
    keys.Key("IsGetDailyAdReward", Manager<StageOpening>().mIsGetDailyAdReward);
    // The field is the next time at which the reward is valid, although the key speaks of the last
    // one.
    keys.Key("LastDailyAdRewardTimestamp", daily.mNextValidDailyAdRewardTimestamp);
    keys.Key("AdTurntableTimes", Manager<WaveEvents>().mAdTurntableTimes);
    keys.Key("AdGetCoinTimesByLackCoin", daily.mAdGetCoinTimesByLackCoin);
    keys.Key("TimeRewardTaskTag", Running<TaskBook>().mTimeRewardTaskTag_);
    keys.Key("AutoPopDynamicOfferTag", Manager<GiftOffers>().mAutoPopDynamicOfferTag_);
    keys.Key("LuckyDrawDoTimes", Manager<BoxLuck>().mLuckyDrawDoTimes_);
    keys.Key("LastOpenLuckyDrawTimeStamp", daily.mLastOpenLuckyDrawTimeStamp_);
    // This value is reached through a getter and a setter, so there is no field to bind. The
    // getter supplies what is written, and the callback hands what was read to the setter. The two
    // entries after it work the same way.
    keys.Key("EndlessRemainingTimes", Manager<EndlessRecord>().EndlessRemainingTimes(),
             [](int value) { Manager<EndlessRecord>().EndlessRemainingTimes(value); });
    keys.Key("EndlessDiamondBuyTimes", Manager<EndlessRecord>().EndlessDiamondBuyTimes(),
             [](int value) { Manager<EndlessRecord>().EndlessDiamondBuyTimes(value); });
    keys.Key("AllAtkWorldBossDamage", Manager<WorldBossWeek>().AllAtkWorldBossDamage(),
             [](int value) { Manager<WorldBossWeek>().AllAtkWorldBossDamage(value); });
    keys.Key("TempAtkWorldBossDamage", Manager<WorldBossWeek>().mTempAtkWorldBossDamage_);
    keys.Key("TempWeekIndex", Manager<WorldBossWeek>().mTempWeekIndex_);
    keys.Key("BossRushWave", Manager<BossRushRecord>().mBossRushWave_);
    keys.Key("BossRushTime", Manager<BossRushRecord>().mBossRushTime_);
    keys.Put("BronzeChestAdTimes", daily.mBronzeChestAdTimes);
    keys.Key("GoldChestAdTimes", daily.mGoldChestAdTimes);
    keys.Key("EndlessHighestScore", Manager<EndlessRecord>().mEndlessHighestScore);
    keys.Key("EndlessHighestScoreTime", Manager<EndlessRecord>().mEndlessHighestScoreTime);
    keys.Key("LastGetNightTimingLogintimestamp", daily.mLastGetNightTimingLogintimestamp);
    keys.Key("LastGetNoonTimingLoginTimestamp", daily.mLastGetNoonTimingLoginTimestamp);
    keys.Key("LastResetDailyTimeStamp", daily.mLastResetDailyTimestamp);
    WeeklyResetKey(keys, "LastResetWeekTimeStamp", daily.mLastResetWeekTimestamp);
    ActivityStatusKey(keys, "ActivityLevelStatus", daily.mActivityLevelStatus);
    keys.Key("PopUpUpgradePlaneUITag", menu.mPopUpUpgradePlaneUITag_);
    keys.Key("PlaneGiftType", Manager<GiftOffers>().mPlaneGiftType_);
    keys.Key("PlaneSupplyTime", Manager<GiftOffers>().mPlaneSupplyTime_);
    keys.Key("IsNeedVipCompensation", Manager<VipMails>().mIsNeedVipCompensation);
    // Reading drops every entry that is not above 0, so the list in memory can be shorter than the
    // stored one.
    PositivesKey(keys, "PayOrders", payments.mPayOrders);
    PositivesKey(keys, "VipMovieTickets", Manager<VipMails>().mVipMovieTickets);
    // Unlike the other timestamps in this list, this one is stored as decimal text, so its key
    // must not be changed to a plain number.
    DecimalTextKey(keys, "LastSendVipMovieTicketTimestamp", Manager<VipMails>().mLastSendVipMovieTicketTimestamp);
    PositivesKey(keys, "ActivityMarkIdList", Running<Mailbox>().mActivityMarkIdList);
    keys.Key("DropEquipMaxCount", Manager<BattleResult>().mDropEquipMaxCount_);
    keys.Key("ComeBackTag", history.mComeBackTag_);
    keys.Key("ComeBackType", history.mComeBackType_);
    keys.Key("ComeBackStateNum", history.mComeBackStateNum_);
    keys.Key("GemBuyEnergyLeftTimes", daily.mGemBuyEnergyLeftTimes_);
    keys.Key("PvpRankScore", Manager<PvpStanding>().mPvpRankScore_);
    keys.Key("PvpWins", Manager<PvpStanding>().mPvpWins_);
    keys.Key("PvpCoinPool", Manager<PvpStanding>().mPvpCoinPool_);
    keys.Key("PvpDiamondPool", Manager<PvpStanding>().mPvpDiamondPool_);
    keys.Key("IsDoStartGameTutor", tutorial.mIsDoStartGameTutor_);

    // Only older archives have these.
    keys.Get("LastUpdateTipTimestamp", menu.mLastUpdateTipTimestamp);
    // Like the key before it, this one is read but not written here, so a section saved by this
    // code no longer contains it.
    keys.Get("GoldChestTimestamp", daily.mGoldChestTimeStamp);
}

void OtherInfo2Keys(Section& keys) {
    auto& luck = Manager<BoxLuck>();
    auto& offers = Running<OfferLists>();
    auto& gifts = Manager<GiftOffers>();
    auto& failure = Manager<FailureOffer>();
    auto& mails = Manager<VipMails>();
    // The count and the level are taken as a pair, so a section with only one of the two keys
    // changes neither.
    PairKeys(keys, "OpenEpicBoxProtect-OpenTimes", luck.mOpenEpicBoxNoPurpleTimes_, "OpenEpicBoxProtect-Level",
             luck.mOpenEpicProtectLevel);
    GrowingSetKey(keys, "NewMarkedStageSkills", Manager<PlayerHistory>().mNewMarkedSkillIndexSet, 0);
    // The count belongs to the item at that index. Taking them together keeps a stored count from
    // being applied to a different item.
    PairKeys(keys, "DailySupplyItemIndex", offers.mDailySupplyItemIndex, "DailySupplyItemCount",
             offers.mDailySupplyItemCount);
    keys.Key("LootEpicTicketFreeGetTag", Manager<EventCounters>().mLootEpicTicketFreeGetTag_);
    keys.Key("SuperValueEquipQuality", gifts.mSuperValueEquipQuality_);
    keys.Key("EndlessTutorValue", Manager<TutorialFlags>().mEndlessTutorValue_);
    keys.Key("LevelFundDailyMarkTag", Manager<PaymentHistory>().mLevelFundDailyMarkTag_);
    keys.Key("IsTutorMonthCard", Manager<TutorialFlags>().IsTutorMonthCard);
    keys.Key("CanPopDailyGiftTag", gifts.mCanPopDailyGiftTag_);
    keys.Key("AutoPopDailyGiftTag", gifts.mAutoPopDailyGiftTag_);
    // Owned items are only ever added by loading; an item already in memory stays even if the
    // archive does not list it.
    GrowingSetKey(keys, "ownedItemSetJson", Manager<PlayerHistory>().mOwnedItemSet, -1);
    // The ranks themselves come from the catalogue, and this section adds only the marks for
    // rewards already taken.
    PvpRewardsKey(keys, "PvpRankRewradGotInfo", Running<PvpCatalogue>().mPvpRankScoreDataList_);
    keys.Key("LevelFailTimes", failure.mLevelFailTimes_);
    keys.Key("PopedStageFailGiftTodayTag", failure.mPopedStageFailGiftTodayTag_);
    keys.Key("CurStageFailedGiftIndex", failure.mCurStageFailedGiftIndex_);
    keys.Key("CurStageFailedGiftStartTime", failure.mCurStageFailedGiftStartTime_);
    keys.Key("CurStageFailedGiftPayTag", failure.mCurStageFailedGiftPayTag_);
    keys.Key("CurlevelGiftIndex", gifts.mCurlevelGiftIndex_);
    keys.Key("CurlevelGiftStartTime", gifts.mCurlevelGiftStartTime_);
    keys.Key("CurLoginGiftIndex", gifts.mCurLoginGiftIndex_);
    keys.Key("CurLoginGiftStartTime", gifts.mCurLoginGiftStartTime_);
    keys.Key("IsBuyEpicGift", gifts.mIsBuyEpicGift_);
    keys.Key("IsBuyPerfectEpicGift", gifts.mIsBuyPerfectEpicGift_);
    keys.Key("RegisterTimeStamp", Manager<PlayerHistory>().mRegisterTimeStamp_);
    keys.Key("WishIndex", luck.mWishIndex_);
    keys.Key("WishrRateCount", luck.mWishrRateCount_);
    keys.Key("IsShowAllFighterPackTips", Manager<MenuMarks>().mIsShowAllFighterPackTips_);
    keys.Key("IsNoLimitPilotSkillTag", Manager<TutorialFlags>().mIsNoLimitPilotSkillTag_);
    keys.Key("IsShowWishBattleFlyTag", Manager<MenuMarks>().mIsShowWishBattleFlyTag_);
    keys.Key("LastLoginDayOverTime", Manager<DailyAllowances>().mLastLoginDayOverTime_);
    keys.Key("HomeFreeOnlyOncePackTimeStamp", gifts.mHomeFreeOnlyOncePackTimeStamp_);
    keys.Key("LuckyChestReplaceTimeStamp", Running<TimedOffers>().mLuckyChestReplaceTimeStamp_);
    keys.Key("Forging100AutoPopTag", Manager<MenuMarks>().mForging100AutoPopTag_);
    keys.Key("PopedRatingUITagToday", Manager<MenuMarks>().mPopedRatingUITagToday_);
    keys.Key("HalfStageGoalRandFailedNum", Manager<HalfProgress>().mHalfStageGoalRandFailedNum);
    keys.Key("HalfStageFialedCount", Manager<HalfProgress>().mHalfStageFialedCount);
    keys.Key("LastSendDiscountsCardVipGoodsTimestamp", mails.mLastSendDiscountsCardVipGoodsTimestamp_);
    keys.Key("LastSendHonorCardVipGoodsTimestamp", mails.mLastSendHonorCardVipGoodsTimestamp_);
    PositivesKey(keys, "DiscountsCardVipGoods", mails.mDiscountsCardVipGoods);
    PositivesKey(keys, "HonorCardVipGoods", mails.mHonorCardVipGoods);
    // Loading does more than fill fields here: once a list has been read, the mail method is
    // called, even if the filter left the list empty. The card goods and send times above are
    // already in place by then, so these checks should stay behind them.
    if (PositivesKey(keys, "DiscountsCardCheck", mails.mDiscountsCardCheckTimestamp)) {
        mails.SendDiscountsCardCheckEmail();
    }
    // This check is independent of the one before it, so either list can be missing without
    // holding back the other call.
    if (PositivesKey(keys, "HonorCardCheck", mails.mHonorCardCheckTimestamp)) {
        mails.SendHonorCardCheckEmail();
    }
}

// Saved at once from a hundred places, among them the fight, which the first crystal's lesson saves from.
constexpr SectionLayout kOtherInfo{&ArchiveData::_mOtherInfos_, "LoadOtherInfo Error", OtherInfoKeys, true};
// A layout of its own lets this section be saved alone through SaveOtherInfo2.
constexpr SectionLayout kOtherInfo2{&ArchiveData::_mOtherInfos2_, "LoadOtherInfo2 Error", OtherInfo2Keys, true};

}  // namespace

void OtherInfoSections::LoadOtherInfo(const ArchiveData* data) {
    kOtherInfo.Load(data);
}

void OtherInfoSections::SaveOtherInfo2(ArchiveData* data, bool isDirectSave) {
    kOtherInfo2.Save(data, isDirectSave);
}

void OtherInfoSections::LoadOtherInfo2(const ArchiveData* data) {
    kOtherInfo2.Load(data);
}

void OtherInfoSections::SaveOtherInfo(ArchiveData* data, bool isDirectSave) {
    // The same isDirectSave goes to both sections, the first through Store and the second through
    // SaveOtherInfo2. Loading has no such link, so a caller that wants both sections back has to
    // call both load methods.
    kOtherInfo.Store(data, isDirectSave);
    SaveOtherInfo2(data, isDirectSave);
}
