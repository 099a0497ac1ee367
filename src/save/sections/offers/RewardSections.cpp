/*
 * Moves the sign-in calendar, the month cards, the passes and the level funds between their owners
 * and four sections of ArchiveData. As with one key function per section the same list of names
 * serves writing and reading, a new field needs a single line there. The SectionLayout constants
 * join each function to its archive member, and the public functions forward to them. Most fields
 * are plain values, but the fund steps are read into objects that must already exist, so their
 * tables have to be loaded first.
 */
#include "save/sections/offers/RewardSections.h"

#include "data/shop/LevelFund.h"
#include "game/offers/SignInCalendar.h"
#include "game/payments/MonthCards.h"
#include "game/payments/PaymentHistory.h"
#include "game/state/rewards/SeasonPass.h"
#include "game/sync/catalogues/PvpCatalogue.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "save/files/SectionLayout.h"

namespace {

void SignInKeys(Section& keys) {
    auto& calendar = Manager<SignInCalendar>();
    keys.Key("SignBitNum", calendar.mSignBitNum);
    keys.Key("SignNewComerOverTag", calendar.mSignNewComerOverTag);
    keys.Key("SignGetGrandRewardBitNum", calendar.mSignGetGrandRewardBitNum);
    keys.Key("SignedDays", calendar.mSignedDays);
    // The whole list is stored as one array under one name, unlike the single values above.
    keys.EveryNumber("RandSignRewardIndex", calendar.mRandSignRewardIndex);
}

void MonthCardKeys(Section& keys) {
    auto& cards = Manager<MonthCards>();
    // Both purchase dates go through NonNegative and the reward indexes through Key. The spelling
    // of this name is part of the saved format and has to stay.
    keys.NonNegative("MonthCardPurcchasingDate", cards.mMonthCardPurcchasingDate_);
    keys.Key("MonthCardRewardIndexes", cards.MonthCardRewardIndexes);
    keys.NonNegative("DistinguishedMonthCardPurchasingDate", cards.mDistinguishedMonthCardPurchasingDate_);
    keys.Key("DistinguishedMonthCardRewardIndexes", cards.DistinguishedMonthCardRewardIndexes);
}

void PassKeys(Section& keys) {
    auto& pass = Running<SeasonPass>();
    keys.Key("PassKillCount", pass.mPassKillCount_);
    keys.Key("HasPassToken", pass.mHasPassToken_);
    keys.Key("NormalPassBit", pass.mNormalPassBit_);
    keys.Key("TokenPassBit", pass.mTokenPassBit_);
    keys.Key("PassSeasonInt", pass.mPassSeasonInt_);
    // The saved name differs from the member's: the value is found under TokenPassSeasonInt.
    keys.Key("TokenPassSeasonInt", pass.mTokenSeasonInt_);
    keys.Key("CheckIsInOldSeason", pass.mCheckIsInOldSeason_);
    // The duel pass's claims and its paid track, kept beside the season pass's so that a restart keeps them.
    auto& duel = Running<PvpCatalogue>();
    keys.Key("HasPvpPassToken", duel.mHasPvpPassToken_);
    keys.Key("NormalPvpPassBit", duel.mNormalPvpPassBit_);
    keys.Key("TokenPvpPassBit", duel.mTokenPvpPassBit_);
    keys.Key("PvpPassSeasonInt", duel.mPvpPassSeasonInt_);
    keys.Key("PvpTokenSeasonInt", duel.mPvpTokenSeasonInt_);
}

/// The steps come from the tables, and are matched by position.
void FundStepsKey(Section& keys, std::string_view name, const SharedList<LevelFund>& steps) {
    // Only the claimed tag is saved for a step; everything else about it comes from the tables
    // again.
    keys.PutObjects(name, steps, [](Section& element, const auto& step) { element.Put("GotTag", step->mGotTag_); });
    size_t next = 0;
    // The index advances once for each element read, even when the element has no GotTag, because
    // the argument is evaluated before Get runs. So the third element always belongs to steps[2].
    // There is no bounds check here, which is why steps.size() is handed to GetObjects below.
    const auto readStep = [&](Section& element) { element.Get("GotTag", steps[next++]->mGotTag_); };
    keys.GetObjects(name, readStep, Section::Stray::eFails, steps.size());
}

// Draws on two owners: the four purchase tags are in PaymentHistory, while the steps with their
// claims are in ShopCatalogue. Reordering the steps in a table would hand saved claims to other
// steps, since no step id is stored.
void LevelFundKeys(Section& keys) {
    auto& payments = Manager<PaymentHistory>();
    keys.Key("BuyLevelFundTag", payments.mBuyLevelFundTag_);
    keys.Key("BuyLevelFundTag2", payments.mBuyLevelFundTag2_);
    keys.Key("BuyLevelFundTag3", payments.mBuyLevelFundTag3_);
    keys.Key("BuyLevelFundTag4", payments.mBuyLevelFundTag4_);
    FundStepsKey(keys, "LevelFundGotInfo", Running<ShopCatalogue>().mLevelFundList_);
    FundStepsKey(keys, "LevelFundGotInfo2", Running<ShopCatalogue>().mLevelFundList2_);
}

constexpr SectionLayout kSignIn{&ArchiveData::_mSignData_, "LoadSignInfo Error", SignInKeys};
constexpr SectionLayout kMonthCards{&ArchiveData::_mMonthCardData_, "LoadMonthCardInfo Error", MonthCardKeys};
constexpr SectionLayout kPass{&ArchiveData::_mPassInfos_, "LoadPassInfo Error", PassKeys};
constexpr SectionLayout kLevelFunds{&ArchiveData::_mLevelFundData_, "LoadLevelFundData Error", LevelFundKeys};

}  // namespace

void RewardSections::SaveSignInfo(ArchiveData* data, bool isDirectSave) {
    kSignIn.Save(data, isDirectSave);
}

void RewardSections::LoadSignInfo(const ArchiveData* data) {
    kSignIn.Load(data);
}

void RewardSections::SaveMonthCardInfo(ArchiveData* data, bool isDirectSave) {
    kMonthCards.Save(data, isDirectSave);
}

void RewardSections::SavePassInfo(ArchiveData* data, bool isDirectSave) {
    kPass.Save(data, isDirectSave);
}

void RewardSections::LoadPassInfo(const ArchiveData* data) {
    kPass.Load(data);
}

void RewardSections::SaveLevelFundData(ArchiveData* data, bool isDirectSave) {
    kLevelFunds.Save(data, isDirectSave);
}

void RewardSections::LoadLevelFundData(const ArchiveData* data) {
    kLevelFunds.Load(data);
}

// The unnamed bool is accepted but has no effect on how the section is read.
void RewardSections::LoadMonthCardInfo(const ArchiveData* data, bool) {
    kMonthCards.Load(data);
}
