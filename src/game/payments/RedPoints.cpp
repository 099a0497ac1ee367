/*
 * Works out whether the buttons of several offers appear and whether they carry a red mark, from
 * state that other facets hold. Most checks return a pair, the button first and the mark second,
 * and change nothing; the total-pay check also writes its result into RedDotMarks. For the piggy
 * bank, CheckPiggBank stores the latest data in PiggyBank, and PiggBankShowMaxMark reads it from
 * there. Stage conditions compare against the player's mAchieveStage_.
 */
#include "game/payments/RedPoints.h"

#include <cmath>

#include "data/Tables.h"
#include "data/items/BaseItemData.h"
#include "data/shop/LevelFund.h"
#include "game/flow/ending/BattleResult.h"
#include "game/offers/EventCounters.h"
#include "game/offers/PiggyBank.h"
#include "game/offers/SignInCalendar.h"
#include "game/payments/MonthCards.h"
#include "game/payments/PaymentHistory.h"
#include "game/payments/Purchases.h"
#include "game/session/ActivityTips.h"
#include "game/session/Calendar.h"
#include "game/session/RedDotMarks.h"
#include "game/session/RemoteSettings.h"
#include "game/session/TimedLogin.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/OfferLists.h"
#include "game/sync/PersonFields.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "game/tasks/SignInRules.h"
#include "protocol/common/Offers.pb.h"
#include "tables/NewUserTotalPayTier.h"
#include "tables/SignIn.h"
#include "tables/TotalPayTier.h"

namespace {

int Frontier() {
    return Running<PlayerProgress>().mAchieveStage_;
}

/// The analytics of a bank that has just filled up, by its pay id.
const char* FinishedEvent(uint32_t payId) {
    // An id without an event gives null, which the caller takes as nothing to send.
    switch (payId) {
        case 239:
            return "finish_piggy1";
        case 240:
            return "finish_piggy2";
        case 241:
            return "finish_piggy3";
        default:
            return nullptr;
    }
}

// Rounds to the nearest cent, so that float noise in a table price does not decide a comparison:
// 4.996 becomes 5.00 and 4.994 becomes 4.99.
float RoundCents(float value) {
    return std::round(value * 100.f) / 100.f;
}

}  // namespace

RedPoints::RedPointType RedPoints::IsShowMonthCard() const {
    RedPointType point;
    point.mIsShowButton_ = Manager<TutorialFlags>().mOpenTreasureBoxTag_ && Manager<Calendar>().mSyncTime_ != 0;
    // The mark waits until the first-payment gift is off offer. IsGetFirstPayGift is also true
    // while the server's packs are still null, so that state does not hold the mark back.
    point.mIsShowRedPoint_ = point.mIsShowButton_ && Frontier() >= 2 && Running<Purchases>().IsGetFirstPayGift() &&
                             !Manager<MonthCards>().IsSuperMonthCard() && mIsShowMonthCardMask_;
    return point;
}

RedPoints::RedPointType RedPoints::DoCheckMonthlyGiftMark() const {
    const std::vector<int>& bought = Manager<PersonFields>().mMonthlyGiftBuyTimes_;
    RedPointType point;
    point.mIsShowButton_ = !bought.empty();
    // One entry at zero is enough: {1, 0, 2} raises the mark and {1, 1} does not. An empty list
    // hides the button and with it the mark.
    point.mIsShowRedPoint_ = point.mIsShowButton_ && Frontier() >= 2 && mIsShowMonthlyGiftMark_ &&
                             std::ranges::any_of(bought, [](int times) { return times == 0; });
    return point;
}

RedPoints::RedPointType RedPoints::CheckNewComerSign() const {
    const SignInCalendar& sign = Manager<SignInCalendar>();
    // The chests' days are the newcomer's, as many as the cycle in use has links.
    const auto used = Links(tables::SignIn::kTable, sign.mSignNewComerOverTag ? 1 : 0);
    const auto days = Links(tables::SignIn::kTable, 0);
    bool pending = false;
    int position = 0;
    // Both sizes bound the loop, since the two cycles may differ in length. It ends at the first
    // chest that can be claimed, so a later row cannot overwrite a true result.
    for (size_t i = 0; i < used.size() && i < days.size() && !pending; ++i) {
        const int goal = days[i].values.size() > 2 ? days[i].Value(2) : 0;
        if (goal <= 0) continue;
        // The claim bit is numbered by chest, not by row, as rows without a goal do not advance
        // position. With goals 0, 3 and 7, the goal of 3 days uses bit 0 and that of 7 uses bit 1.
        // The limit of 31 keeps the shift inside a signed int.
        pending = sign.mSignedDays >= goal && position < 31 && (sign.mSignGetGrandRewardBitNum & (1 << position)) == 0;
        ++position;
    }
    const bool today = SignInRules::IsSigned(SignInRules::TodayWeekday());
    // The button always shows; the mark stands for a missing sign-in today or a chest still to
    // claim.
    return {true, !today || pending};
}

RedPoints::RedPointType RedPoints::CheckDailyGift() const {
    const bool firstPlay = Manager<BattleResult>().mFirstPlayBackTag;
    if (Manager<RemoteSettings>().mRemoteShowDailySupplyTag_ &&
        (Manager<TimedLogin>().IsHaveDailyAdReward() || Manager<Calendar>().mSyncTime_ == 0)) {
        // The first play hides the button here, while the mark depends on the stage alone.
        return {!firstPlay, Frontier() > 1};
    }
    const auto gifts = Running<OfferLists>().GetDailyGifts();
    // A pack counts when it is present and its remaining count is not zero. In the packs branch
    // this decides the button, and no mark is ever raised there.
    const auto left = [](bool has, const KAC& pack) { return has && pack.lefttimes() != 0; };
    const bool packs =
        gifts &&
        (left(gifts->has_giftpack1(), gifts->giftpack1()) || left(gifts->has_giftpack2(), gifts->giftpack2()) ||
         left(gifts->has_giftpack3(), gifts->giftpack3()) || left(gifts->has_giftpack4(), gifts->giftpack4()) ||
         left(gifts->has_giftpack5(), gifts->giftpack5()));
    return {packs && !firstPlay, false};
}

RedPoints::RedPointType RedPoints::CheckLevelFund() const {
    const ShopCatalogue& funds = Running<ShopCatalogue>();
    const PaymentHistory& paid = Manager<PaymentHistory>();
    // Funds 1 and 3 serve as the first step and funds 2 and 4 as the second, so a fully claimed 2
    // or 4 leaves nothing to show.
    if (Frontier() < 1 || funds.IsLevelFundClaimedAll(2) || funds.IsLevelFundClaimedAll(4)) return {false, false};
    const bool first = paid.mBuyLevelFundTag_, second = paid.mBuyLevelFundTag2_;
    const bool third = paid.mBuyLevelFundTag3_, fourth = paid.mBuyLevelFundTag4_;
    // Before stage 2, or while the first-payment gift is on offer and neither first-step fund is
    // bought, the button shows without a mark.
    if (Frontier() < 2 || (!first && !Running<Purchases>().IsGetFirstPayGift() && !third)) return {true, false};
    const bool firstClaimed = funds.IsLevelFundClaimedAll(1) || funds.IsLevelFundClaimedAll(3);
    // Until mLevelFundDailyMarkTag_ is set, the mark invites a purchase: of a first-step fund when
    // none is owned, or of a second-step one when the first is fully claimed and neither 2 nor 4
    // is owned.
    if (!paid.mLevelFundDailyMarkTag_ && ((!first && !third) || (!fourth && !second && firstClaimed)))
        return {true, true};
    if (!first && !third) return {true, false};
    // With several funds owned, one list is examined, a second-step fund going before a first-step
    // one.
    const auto& steps = second   ? funds.GetLevelFundList2()
                        : fourth ? funds.GetLevelFundList4()
                        : third  ? funds.GetLevelFundList3()
                                 : funds.GetLevelFundList();
    const int rank = Running<PlayerProgress>().mRankLevel_;
    for (const auto& step : steps) {
        // The rank is compared with the level less one, so rank 9 reaches a step of level 10.
        // Breaking here relies on the steps being in ascending level.
        if (rank < step->mLevel_ - 1) break;
        if (!step->mGotTag_) return {true, true};
    }
    return {true, false};
}

bool RedPoints::CheckTotalPayMark() {
    const bool newUser = Manager<PersonFields>().mIsNewUser7Day;
    const TimedOffers& offers = Running<TimedOffers>();
    const auto& event = newUser ? offers.mNewUserTotalPayData : offers.mTotalPayData;
    // Without an event the stored mark keeps its earlier value; the other paths set it to what
    // they return.
    if (!event) return false;
    bool& mark = Manager<RedDotMarks>().IsShowTotalPayMark;
    if (Frontier() > 1) {
        const EventCounters& counters = Manager<EventCounters>();
        const TableId table = newUser ? tables::NewUserTotalPayTier::kTable : tables::TotalPayTier::kTable;
        const Column<float> usd = newUser ? tables::NewUserTotalPayTier::Usd : tables::TotalPayTier::Usd;
        const float paid = newUser ? counters.mNewTotalPayUsd : counters.mTotalPayUsd_;
        const std::vector<int>& claimed =
            newUser ? counters.mNewUserTotalPayRewards_ : counters.mTotalPayRewardGettedIndexs_;
        // The smaller count keeps the loop within both the local table and the server's reward
        // list.
        const int tiers = std::min(RowCount(table), event->totalpayrewards_size());
        for (int tier = 0; tier < tiers; ++tier) {
            // Claimed tiers are listed by index from 0. With prices 1, 5 and 10, 5 paid and {0}
            // claimed, tier 0 is passed over and tier 1 raises the mark.
            if (paid >= RoundCents(Cell(usd, tier)) && std::ranges::count(claimed, tier) == 0) {
                mark = true;
                return true;
            }
        }
    }
    mark = false;
    return false;
}

void RedPoints::CheckPiggBank(std::shared_ptr<PiggyBankData> data) {
    PiggyBank& bank = Manager<PiggyBank>();
    if (!data) {
        mPigBankPayID_ = -1;
        bank.mPiggAddDiamond = 0;
        bank.mPiggyBankData_ = nullptr;
        return;
    }
    // The gain is measured against the stored data, so this must come before the new data replaces
    // it. Amounts are compared within one pay id, as another bank's gems say nothing about a gain.
    if (bank.mPiggyBankData_ && bank.mPiggyBankData_->payid() == data->payid()) {
        // Fewer gems than before in the same bank is no gain, rather than a wrapped one.
        const uint32_t held = bank.mPiggyBankData_->curdiamond();
        bank.mPiggAddDiamond = data->curdiamond() > held ? data->curdiamond() - held : 0;
    }
    bank.mPiggyBankData_ = data;
    mPigBankPayID_ = static_cast<int>(data->payid());
    // For one bank, going from 80 to 100 of 100 gives a gain of 20 and sends the event. The same
    // full data arriving again gives a gain of 0 and sends nothing.
    if (bank.mPiggAddDiamond == 0 || data->curdiamond() != data->maxdiamond()) return;
    if (const char* finished = FinishedEvent(data->payid())) analytics::TrackEvent(finished);
}

// A full bank is marked unless its pay id equals the one held in mPiggBankVersion, so a bank with
// another id can raise the mark again.
bool RedPoints::PiggBankShowMaxMark() const {
    const auto& data = Manager<PiggyBank>().mPiggyBankData_;
    return data && data->curdiamond() == data->maxdiamond() && Manager<PaymentHistory>().mIsTcpPiggCall &&
           static_cast<int>(data->payid()) != Manager<ActivityTips>().mPiggBankVersion;
}

// Splits the id by decimal digits: 3012045 gives 3 from the millions and 12 from the thousands,
// and the last three digits, 045, are dropped.
std::shared_ptr<BaseItemData> RedPoints::ConvertFrom(unsigned int itemId, int count) {
    return Storage::CreateBaseItem(static_cast<int>(itemId / 1'000'000), static_cast<int>(itemId % 1'000'000 / 1000),
                                   count);
}
