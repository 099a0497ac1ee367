/*
 * Checks when the two month cards count as active, which avatar frame follows from cards and
 * medals, and how purchase dates are taken and shown. A card can be active through a monthly
 * purchase date, a for-good date, both kept in MonthCards, or a subscription tag kept in
 * Purchases. Times are in milliseconds, and the tests set Calendar's mSyncTime_ by hand to hit the
 * edges exactly.
 */
#include <doctest/doctest.h>

#include "game/payments/MonthCards.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "support/game/NewPlayer.h"

namespace {

constexpr int64_t kNow = 1'772'452'800'000;
constexpr int64_t kDay = 86'400'000;
constexpr int64_t kHour = 3'600'000;
constexpr int64_t kMinute = 60'000;
// Thirty days are 2,592,000,000 milliseconds, more than a 32-bit int can hold.
constexpr int64_t kCard = 30 * kDay;

}  // namespace

TEST_CASE("a card counts while its thirty days run, for good once bought so, and as a subscription while held") {
    NewPlayer game;
    MonthCards& cards = Manager<MonthCards>();
    Manager<Calendar>().mSyncTime_ = kNow;
    struct Case {
        const char* what;
        int64_t bought;
        int64_t forever;
        bool held;
        bool active;
        bool boughtForMonth;
    };
    // A purchase exactly thirty days old still counts; one millisecond more ends it. The for-good
    // and subscription rows are active without counting as bought for the month.
    for (const Case c :
         {Case{"never", 0, 0, false, false, false}, Case{"the last millisecond", kNow - kCard, 0, false, true, true},
          Case{"a millisecond late", kNow - kCard - 1, 0, false, false, false},
          Case{"for good", 0, 5, false, true, false}, Case{"a held subscription", 0, 0, true, true, false}}) {
        CAPTURE(c.what);
        // Each row is played for both cards, and the other card stays empty, so the index here is
        // 0, 1 or 2 and never 3.
        for (const bool honour : {false, true}) {
            CAPTURE(honour);
            // The name is a reference, so this resets the shared manager itself. The tags live in
            // Purchases and are not touched by it, which is why both are written on each pass.
            cards = MonthCards{};
            Running<Purchases>().mCardVipGotTag_ = !honour && c.held;
            Running<Purchases>().mHonorCardVipGotTage_ = honour && c.held;
            (honour ? cards.mDistinguishedMonthCardPurchasingDate_ : cards.mMonthCardPurcchasingDate_) = c.bought;
            (honour ? cards.mHonorCardFoeverPurchaseDate_ : cards.mDiscountsCardFoeverPurchaseDate_) = c.forever;
            CHECK((honour ? cards.IsHonorCardVip() : cards.IsDiscountCardVip()) == c.active);
            CHECK((honour ? cards.IsBoughtDistinguishedMonthCard() : cards.IsBoughtMonthCard()) == c.boughtForMonth);
            CHECK(cards.MonthCardIndex() == (c.active ? (honour ? 2 : 1) : 0));
            CHECK(cards.IsVip() == c.active);
            CHECK(cards.IsNoVip() == !c.active);
        }
    }
    // Before the server's time any purchase counts.
    cards = MonthCards{};
    Manager<Calendar>().mSyncTime_ = 0;
    cards.mMonthCardPurcchasingDate_ = 1;
    CHECK(cards.IsDiscountCardVip());
}

TEST_CASE("the medals and the cards choose one avatar frame, and both cards make the super card") {
    NewPlayer game;
    Manager<Calendar>().mSyncTime_ = kNow;
    MonthCards& cards = Manager<MonthCards>();
    Purchases& medals = Running<Purchases>();
    medals.mMedalGotTag_ = 1;
    medals.mMedalGotTagNew_ = 2;
    CHECK(cards.IsSilverVip());
    CHECK(cards.IsGoldVip());
    // The medals stay as they are from here on; the card alone turns the silver frame off.
    medals.mHonorCardVipGotTage_ = true;
    CHECK_FALSE(cards.IsSilverVip());
    CHECK(cards.IsShowGoldIcon());
    medals.mCardVipGotTag_ = true;
    CHECK(cards.IsSuperMonthCard());
    // 1 and 2 stand for a single card, 3 for both together.
    CHECK(cards.MonthCardIndex() == 3);
    CHECK(cards.IsShowSuperIcon());
    CHECK_FALSE(cards.IsShowGoldIcon());
    CHECK_FALSE(cards.IsShowSliverIcon());
    CHECK_FALSE(cards.IsShowNormalIcon());
}

TEST_CASE("a purchase date from the server is taken unless negative") {
    NewPlayer game;
    MonthCards& cards = Manager<MonthCards>();
    cards.MonthCardPurchasingDate(kNow);
    cards.MonthCardPurchasingDate(-5);
    CHECK(cards.MonthCardPurchasingDate() == kNow);
    // Zero is not negative and is taken; it is also the date of a card never bought.
    cards.DistingusishedMonthCardPurchasingDate(0);
    CHECK(cards.DistingusishedMonthCardPurchasingDate() == 0);
}

TEST_CASE("the time left of a card reads in days, or hours and minutes, or minutes and seconds in its last hour") {
    NewPlayer game;
    Manager<Calendar>().mSyncTime_ = kNow;
    MonthCards& cards = Manager<MonthCards>();
    struct Case {
        int64_t left;
        const char* shown;
    };
    // Days hide the hours, and hours with minutes hide the 20 seconds. Less than a second left
    // reads the same as a card that ran out a day ago.
    for (const Case c : {Case{29 * kDay + 14 * kHour, "29 d"}, Case{5 * kHour + 3 * kMinute + 20'000, "5 h3 min"},
                         Case{42 * kMinute + 7'000, "42 min7 s"}, Case{999, "0 d"}, Case{-kDay, "0 d"}}) {
        CAPTURE(c.left);
        // Puts the purchase so that exactly the given time remains: date + kCard - kNow = left.
        cards.mMonthCardPurcchasingDate_ = kNow - kCard + c.left;
        CHECK(cards.GetMonthCardRemaindTimeStr() == c.shown);
    }
    cards.mDistinguishedMonthCardPurchasingDate_ = 0;
    CHECK(cards.GetDistinguishedMonthCardRemaindTimeStr() == "0 d");
}
