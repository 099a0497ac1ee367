/*
 * Checks the mails that the device makes for itself when the game plays without a server: the
 * month cards' daily gems, the discount card's daily and bonus mails, and the video tickets. The
 * cases set a purchase date or a flag, move the calendar, call a VipMails method and read the
 * mailbox's local list. Several calls are repeated on purpose, since a mail must not appear twice.
 * One case keeps the server on and expects the same calls to do nothing.
 */
#include <doctest/doctest.h>

#include "game/payments/MonthCards.h"
#include "game/payments/Purchases.h"
#include "game/payments/VipMails.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/sync/LoginState.h"
#include "game/sync/Mailbox.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/common/Items.pb.h"
#include "support/game/NewPlayer.h"

namespace {

/// Monday 2 March 2026 at midnight, and noon, in the tests' zone.
constexpr uint64_t kMidnight = 1'772'409'600'000;
// Twelve hours in milliseconds past midnight, so that a time cut to its day can be told from one
// that is not.
constexpr uint64_t kNoon = kMidnight + 43'200'000;
constexpr uint64_t kDay = 86'400'000;

/// A player of a game that plays without the server, which makes these mails on this device.
struct Offline : NewPlayer {
    Offline() {
        SessionFlags::IsUseTcp = false;
        Manager<Calendar>().mSyncTime_ = kNoon;
    }
    // IsUseTcp is static and outlives the test, so it has to be set back here. A destructor also
    // runs when a failed REQUIRE leaves the test early, and later tests then still find the server
    // on.
    ~Offline() { SessionFlags::IsUseTcp = true; }

    static void At(uint64_t time) { Manager<Calendar>().mSyncTime_ = time; }

    /// The local mails, as "id ends-at-day gems" from the midnight of the purchase.
    static std::vector<std::string> Mails() {
        std::vector<std::string> mails;
        for (const auto& mail : Running<Mailbox>().mLocalEmails_) {
            // The division cuts to whole days: an end at any hour of the second day after the
            // purchase day reads as 2.
            mails.push_back(
                fmt::format("{} {} {}", mail->id(), (mail->endtime() - kMidnight) / kDay, mail->rewards().diamond()));
        }
        return mails;
    }
};

using Mails = std::vector<std::string>;

}  // namespace

TEST_CASE("a thirty-day card mails its purchase day and each day after, for the days that the player comes") {
    Offline game;
    VipMails& mails = Manager<VipMails>();
    MonthCards& cards = Manager<MonthCards>();
    // The number in a mail's id counts from this date: LocalMC:0 belongs to the purchase day and
    // LocalMC:1 to the day after.
    cards.mMonthCardPurcchasingDate_ = static_cast<int64_t>(kNoon);
    mails.GeneratorMonthCardMailReward();
    // The purchase day's mail lasts into the next day.
    CHECK(Offline::Mails() == Mails{"LocalMC:0 2 100"});
    CHECK(mails.IsGeneratorMonthCardMail);

    Offline::At(kNoon + kDay);
    // Day 0 is still in the mailbox, so this run must add day 1 beside it without repeating day 0.
    mails.GeneratorMonthCardMailReward();
    CHECK(Offline::Mails() == Mails{"LocalMC:0 2 100", "LocalMC:1 2 100"});

    // Claimed days are not mailed again; a day after the thirtieth gets nothing, and the old mails stay.
    cards.MonthCardRewardIndexes = 0b11;
    mails.GeneratorMonthCardMailReward();
    CHECK(Offline::Mails() == Mails{"LocalMC:0 2 100", "LocalMC:1 2 100"});
    Offline::At(kNoon + 31 * kDay);
    mails.GeneratorMonthCardMailReward();
    CHECK(Offline::Mails().size() == 2);

    // The honour card's are its own, with 200 gems; and a card owned for good has no thirty days.
    Offline::At(kNoon);
    cards.mDistinguishedMonthCardPurchasingDate_ = static_cast<int64_t>(kNoon);
    mails.GeneratorDistinguishedMonthCardMailReward();
    CHECK(Offline::Mails().back() == "LocalDMC:0 2 200");
    // A date of 1 is enough for the card to count as owned for good. The mailbox is emptied next,
    // so that the earlier mail cannot be taken for a new one.
    cards.mHonorCardFoeverPurchaseDate_ = 1;
    Running<Mailbox>().mLocalEmails_.clear();
    mails.GeneratorDistinguishedMonthCardMailReward();
    CHECK(Offline::Mails().empty());
}

TEST_CASE("a card held mails once a day, and its rebuild leaves the thirty-day bonus mails alone") {
    Offline game;
    VipMails& mails = Manager<VipMails>();
    Running<Purchases>().mCardVipGotTag_ = true;
    // The bonus mail is made from the days in this set and carries the day in its id, here the
    // midnight of the day before.
    mails.mDiscountsCardCheckTimestamp.insert(kMidnight - kDay);
    mails.SendDiscountsCardCheckEmail();
    mails.SendDiscountsCardVipGoodsRewardMail();
    // A second call on the same day must leave a single mail for it.
    mails.SendDiscountsCardVipGoodsRewardMail();
    const Mails first = Offline::Mails();
    CHECK(first == Mails{fmt::format("CheckDiscountsCardVip-{} 1 1500", kMidnight - kDay),
                         fmt::format("DiscountsCardVip-{} 1 100", kMidnight)});
    // The next day adds its own; an unclaimed day stays on offer.
    Offline::At(kNoon + kDay);
    // The first day's mail is built anew and its end moves from day 1 to day 2, while the bonus
    // mail keeps its end on day 1.
    mails.SendDiscountsCardVipGoodsRewardMail();
    CHECK(Offline::Mails() == Mails{fmt::format("CheckDiscountsCardVip-{} 1 1500", kMidnight - kDay),
                                    fmt::format("DiscountsCardVip-{} 2 100", kMidnight),
                                    fmt::format("DiscountsCardVip-{} 2 100", kMidnight + kDay)});
}

TEST_CASE("every full thirty days of a subscription bring one bonus mail, and the check day moves to the last") {
    Offline game;
    VipMails& mails = Manager<VipMails>();
    Manager<LoginState>().mLoginSuccess_ = true;
    struct Case {
        int daysBack;
        size_t bonuses;
    };
    // 29 days hold no full thirty. 65 hold two, which bring two bonuses and leave five days over.
    for (const Case c : {Case{29, 0}, Case{65, 2}}) {
        CAPTURE(c.daysBack);
        // Both cases share one game, so what the first one left is cleared away.
        mails.mDiscountsCardCheckTimestamp.clear();
        Running<Mailbox>().mLocalEmails_.clear();
        // A reference, so that the last check reads the date as the call has moved it.
        uint64_t& lastBuy = Manager<LoginState>().mLastBuyDiscountCardTimestamp_;
        lastBuy = kNoon - c.daysBack * kDay;
        mails.DoCheckDiscountsCardLogic();
        CHECK(mails.mDiscountsCardCheckTimestamp.size() == c.bonuses);
        CHECK(Offline::Mails().size() == c.bonuses);
        // Noon 65 days back, moved on by 60 days, is five days back; the new date is cut to that
        // day's midnight.
        if (c.bonuses == 2) CHECK(lastBuy == kMidnight - 5 * kDay);
    }
}

TEST_CASE("with the server on, no mail is made here") {
    NewPlayer game;
    Manager<Calendar>().mSyncTime_ = kNoon;
    VipMails& mails = Manager<VipMails>();
    // The card, the tag and the flag are set as in the offline cases, so the server being on is
    // what keeps the mailbox empty.
    Manager<MonthCards>().mMonthCardPurcchasingDate_ = static_cast<int64_t>(kNoon);
    Running<Purchases>().mCardVipGotTag_ = true;
    mails.mIsNeedVipCompensation = true;
    mails.GeneratorMonthCardMailReward();
    mails.SendDiscountsCardVipGoodsRewardMail();
    mails.GeneratorVip20MovieTicket();
    mails.AddHonorCardCheckEmail(kMidnight);
    CHECK(Running<Mailbox>().mLocalEmails_.empty());
    // The sets of days stay empty too: with the server on, the calls leave no note of a day
    // behind.
    CHECK(mails.mDiscountsCardVipGoods.empty());
    CHECK(mails.mHonorCardCheckTimestamp.empty());
}

TEST_CASE("the device's own video-ticket mails have a title and a text") {
    Offline game;
    VipMails& mails = Manager<VipMails>();
    mails.mIsNeedVipCompensation = true;
    mails.GeneratorVip20MovieTicket();
    // A day in this set gives a mail with its date in the title; this midnight reads 03/02/2026 in
    // English.
    mails.mVipMovieTickets.insert(kMidnight);
    mails.GenerateVipMovieTickets();
    std::vector<std::pair<std::string, std::string>> written;
    for (const auto& mail : Running<Mailbox>().mLocalEmails_) written.emplace_back(mail->title(), mail->desc());
    // The mails stand in the order of the two calls, the twenty tickets first.
    CHECK(written == std::vector<std::pair<std::string, std::string>>{
                         {"VIP video tickets", "20 video tickets for your VIP days. Thank you for waiting!"},
                         {"VIP tickets for 03/02/2026", "Your VIP video tickets of the day."}});
}
