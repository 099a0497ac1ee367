/*
 * Makes the VIP mails in the local mailbox while the TCP flag is off and the synced time is known.
 * One Card record for each card holds its texts, gem amounts, id prefixes and member pointers, so
 * the discount and honour cards run the same code. Daily mails, tickets and 30-day bonuses note
 * their dates in ordered sets, and the batch is rebuilt from the set. ReplaceLocalMails swaps a
 * batch in by prefix, so repeated calls do not pile up copies. The routine for the 30-day bonus
 * first waits for the login and the archive.
 */
#include "game/payments/VipMails.h"

#include <chrono>

#include "data/items/ItemData.h"
#include "game/payments/MonthCards.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/LoginState.h"
#include "game/sync/Mailbox.h"
#include "game/sync/Tips.h"
#include "net/convert/ItemConverters.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/common/Items.pb.h"
#include "save/PlayerArchive.h"

namespace {

constexpr int kCardDays = MonthCards::MonthCardDays;
constexpr int kMaterialCount = 10;
// The video tickets of the VIP mails.
constexpr int kTicketTable = 11;
constexpr int kTicketRow = 45;
constexpr int kDailyTickets = 3;
constexpr int kCompensationTickets = 20;

// In milliseconds, as the calendar takes it; the stamps in this code share that unit.
uint64_t Now() {
    return Manager<Calendar>().mSyncTime_;
}

/// Without the server these mails are ours to make; with it they are the server's.
bool MadeHere() {
    // A time of 0 means that none is known yet, and the start, end and day of the mails all depend
    // on it.
    return !*SessionFlags::IsUseTcp && Now() != 0;
}

std::chrono::local_days DayOf(uint64_t stamp) {
    return Calendar::TimestampToDateTime(static_cast<int64_t>(stamp)).Date();
}

std::string Text(int index) {
    return Tips::GetShowText(index);
}

}  // namespace

/// What tells one card's mails from the other's.
struct VipMails::Card {
    bool honour;
    // The gems of a daily mail; the 30-day bonus takes checkGems instead.
    int gems;
    int titleText;
    int bodyText;
    int checkGems;
    // Mails are removed by these prefixes, so the ids of one kind must not begin with the prefix
    // of another.
    std::string_view monthPrefix;
    std::string_view dayPrefix;
    std::string_view checkPrefix;
    // These name members of VipMails without an object, which lets one static Card serve whichever
    // instance applies it through this.
    OrderedSet<uint64_t> VipMails::* days;
    OrderedSet<uint64_t> VipMails::* checks;
    uint64_t VipMails::* lastSend;
    bool VipMails::* generated;
    std::string_view routine;

    int64_t PurchaseDate() const {
        const MonthCards& cards = Manager<MonthCards>();
        return honour ? cards.mDistinguishedMonthCardPurchasingDate_ : cards.mMonthCardPurcchasingDate_;
    }
    int64_t ForeverDate() const {
        const MonthCards& cards = Manager<MonthCards>();
        return honour ? cards.mHonorCardFoeverPurchaseDate_ : cards.mDiscountsCardFoeverPurchaseDate_;
    }
    // A bit field: bit n is set once the mail of day n is claimed.
    int ClaimedDays() const {
        const MonthCards& cards = Manager<MonthCards>();
        return honour ? cards.DistinguishedMonthCardRewardIndexes : cards.MonthCardRewardIndexes;
    }
    bool Held() const {
        const Purchases& purchases = Running<Purchases>();
        return honour ? purchases.mHonorCardVipGotTage_ : purchases.mCardVipGotTag_;
    }
    // Returns a reference because the period check moves the stamp forward and the Btn methods
    // move it back.
    uint64_t& LastBuy() const {
        LoginState& login = Manager<LoginState>();
        return honour ? login.mLastBuyHonorCardTimestamp_ : login.mLastBuyDiscountCardTimestamp_;
    }
    /// The gems and ten random materials: upgrade materials for the discount card, pilot materials for the honour card.
    void AddRewards(Email& mail) const {
        mail.mutable_rewards()->set_diamond(static_cast<uint32_t>(gems));
        const auto materials = honour ? ItemData::CreateRandomPilotMaterialItem(kMaterialCount)
                                      : ItemData::CreateRandomUpgradeMaterialItem(kMaterialCount);
        if (materials) AddReward(mail, *materials);
    }
};

const VipMails::Card& VipMails::Discount() {
    // The values are given by position, so here and in Honour they must follow the order of Card's
    // fields.
    static const Card card{false,
                           100,
                           72,
                           73,
                           1500,
                           kMonthCardMail,
                           kDiscountCardDayMail,
                           kDiscountCardCheckMail,
                           &VipMails::mDiscountsCardVipGoods,
                           &VipMails::mDiscountsCardCheckTimestamp,
                           &VipMails::mLastSendDiscountsCardVipGoodsTimestamp_,
                           &VipMails::IsGeneratorMonthCardMail,
                           "CheckDiscountsCardCoroutine"};
    return card;
}

const VipMails::Card& VipMails::Honour() {
    static const Card card{true,
                           200,
                           148,
                           149,
                           3000,
                           kHonourMonthCardMail,
                           kHonourCardDayMail,
                           kHonourCardCheckMail,
                           &VipMails::mHonorCardVipGoods,
                           &VipMails::mHonorCardCheckTimestamp,
                           &VipMails::mLastSendHonorCardVipGoodsTimestamp_,
                           &VipMails::IsGeneratorDistinguishedMonthCardMail,
                           "CheckHonorCardCoroutine"};
    return card;
}

// The helpers of every kind.

std::shared_ptr<Email> VipMails::NewLocalMail(std::string id, std::string title, std::string desc, uint64_t start,
                                              uint64_t end) {
    auto mail = std::make_shared<Email>();
    mail->set_id(std::move(id));
    mail->set_title(std::move(title));
    mail->set_desc(std::move(desc));
    mail->set_starttime(start);
    mail->set_endtime(end);
    return mail;
}

void VipMails::AddReward(Email& mail, const BaseItemData& item) {
    // An item that is not an ItemData adds nothing, and the mail goes out without it.
    if (const auto* goods = dynamic_cast<const ItemData*>(&item))
        *mail.mutable_rewards()->add_goods() = ItemConverters::ConvertFrom(*goods);
}

void VipMails::ReplaceLocalMails(std::string_view prefix, SharedList<Email> batch) {
    SharedList<Email>& local = Running<Mailbox>().LocalEmailList();
    // The old mails of the kind go before the new ones are appended. An empty batch therefore just
    // clears the kind, and a caller that wants the old mails kept has to return earlier.
    std::erase_if(local, [prefix](const auto& mail) { return mail && mail->id().starts_with(prefix); });
    for (auto& mail : batch) local.push_back(std::move(mail));
}

uint64_t VipMails::LocalMidnight(uint64_t stamp, int daysLater) {
    // The days are added to the calendar date, not as hours, so the result is a midnight even when
    // the clocks change in between. 15:30 on 4 May with 1 gives 00:00 on 5 May; a negative count
    // goes back.
    const std::chrono::local_days day = DayOf(stamp) + std::chrono::days(daysLater);
    return Calendar::DateTimeToTimestamp(
        DateTime{std::chrono::local_time<std::chrono::milliseconds>(day), DateTime::Kind::eLocal});
}

// The 30-day cards.

void VipMails::GeneratorMonthCardMailReward() {
    GenerateMonthCardMails(Discount());
}

void VipMails::GeneratorDistinguishedMonthCardMailReward() {
    GenerateMonthCardMails(Honour());
}

void VipMails::GenerateMonthCardMails(const Card& card) {
    // A card held for good gets its daily mails from SendHeldCardMail, and a purchase date below 1
    // stands for no purchase.
    if (!MadeHere() || card.ForeverDate() > 0 || card.PurchaseDate() < 1) return;
    // Set ahead of the date check, so it turns true even when no mail comes of this call.
    this->*card.generated = true;
    const uint64_t now = Now();
    const auto today = DayOf(now);
    const auto start = DayOf(static_cast<uint64_t>(card.PurchaseDate()));
    // Both ends are included, so the day below runs from 0, the day of purchase, to kCardDays.
    if (today < start || today > start + std::chrono::days(kCardDays)) return;
    const int day = static_cast<int>((today - start).count());
    const int claimed = card.ClaimedDays();
    // With claimed at 1, day 0 is taken and day 1 is open.
    const auto unclaimed = [claimed](int n) { return (claimed & (1 << (n % 32))) == 0; };
    // A mail made on the day of purchase lasts into the next day.
    const uint64_t end = LocalMidnight(now, day == 0 ? 2 : 1);
    SharedList<Email> batch;
    const auto add = [&](int n) {
        // The id has to begin with card.monthPrefix, or ReplaceLocalMails would not find this mail
        // the next time.
        auto mail = NewLocalMail(Format(card.honour ? "LocalDMC:{0}" : "LocalMC:{0}", n), Text(card.titleText),
                                 Text(card.bodyText), now, end);
        card.AddRewards(*mail);
        batch.push_back(std::move(mail));
    };
    // The mail of the purchase day is offered once more on the day after. Bought on 1 May with
    // nothing claimed, 2 May lists mails 0 and 1, and 3 May lists only mail 2.
    if (day == 1 && unclaimed(0)) add(0);
    if (unclaimed(day)) add(day);
    // When the day's mails are claimed, the mailbox is left as it is.
    if (batch.empty()) return;
    ReplaceLocalMails(card.monthPrefix, std::move(batch));
}

// The cards held as a subscription or for good.

void VipMails::SendDiscountsCardVipGoodsRewardMail() {
    SendHeldCardMail(Discount());
}

void VipMails::SendHonorCardVipRewardMail() {
    SendHeldCardMail(Honour());
}

void VipMails::SendHeldCardMail(const Card& card) {
    if (!MadeHere() || !card.Held()) return;
    uint64_t& lastSend = this->*card.lastSend;
    if (lastSend != 0 && Calendar::IsOneDaySafe(lastSend)) return;
    const uint64_t today = LocalMidnight(Now());
    // Local midnight stands for the whole date, so two sends on one date share an entry, and the
    // mails are rebuilt only when the date is new.
    if ((this->*card.days).insert(today)) GenerateHeldCardMails(card);
    lastSend = Now();
}

void VipMails::GenerateDiscountsCardVipGoods() {
    GenerateHeldCardMails(Discount());
}

void VipMails::GenerateHonorCardVipGoods() {
    GenerateHeldCardMails(Honour());
}

void VipMails::GenerateHeldCardMails(const Card& card) {
    const OrderedSet<uint64_t>& days = this->*card.days;
    if (!MadeHere() || days.empty()) return;
    const uint64_t now = Now();
    SharedList<Email> batch;
    // Earlier days still in the set get their mails anew, ending at the coming midnight and not at
    // the end of their own day.
    for (const uint64_t day : days) {
        if (day == 0) continue;
        auto mail = NewLocalMail(std::string(card.dayPrefix) + "-" + std::to_string(day), Text(card.titleText),
                                 Text(card.bodyText), now, LocalMidnight(now, 1));
        card.AddRewards(*mail);
        batch.push_back(std::move(mail));
    }
    ReplaceLocalMails(card.dayPrefix, std::move(batch));
}

// The bonus of every 30 days of a subscription.

void VipMails::AddDiscountsCardCheckEmail(uint64_t time) {
    AddCheckEmail(Discount(), time);
}

void VipMails::AddHonorCardCheckEmail(uint64_t time) {
    AddCheckEmail(Honour(), time);
}

void VipMails::AddCheckEmail(const Card& card, uint64_t time) {
    // The set takes a date once, so adding the same period again makes no second bonus.
    if (MadeHere()) (this->*card.checks).insert(time);
}

void VipMails::SendDiscountsCardCheckEmail() {
    SendCheckEmail(Discount());
}

void VipMails::SendHonorCardCheckEmail() {
    SendCheckEmail(Honour());
}

void VipMails::SendCheckEmail(const Card& card) {
    const OrderedSet<uint64_t>& checks = this->*card.checks;
    if (!MadeHere() || checks.empty()) return;
    const uint64_t now = Now();
    SharedList<Email> batch;
    for (const uint64_t time : checks) {
        if (time == 0) continue;
        auto mail = NewLocalMail(std::string(card.checkPrefix) + "-" + std::to_string(time), Text(card.titleText),
                                 Text(card.bodyText), now, LocalMidnight(now, 1));
        // The bonus carries gems alone, without the random materials that AddRewards puts into the
        // daily mails.
        mail->mutable_rewards()->set_diamond(static_cast<uint32_t>(card.checkGems));
        batch.push_back(std::move(mail));
    }
    ReplaceLocalMails(card.checkPrefix, std::move(batch));
}

void VipMails::StartDiscountsCardCheck() {
    StartCardCheck(Discount());
}

void VipMails::StartHonorCardCheck() {
    StartCardCheck(Honour());
}

void VipMails::StartCardCheck(const Card& card) {
    RoutineHandle& running = card.honour ? mCheckHonorCard_ : mCheckDiscountsCard_;
    // The earlier routine is stopped before its handle is replaced, so one card does not have two
    // checks waiting at once.
    running.Stop();
    running = Host().StartRoutine(card.honour ? CheckHonorCardCoroutine() : CheckDiscountsCardCoroutine(),
                                  std::string(card.routine));
}

Routine VipMails::CheckDiscountsCardCoroutine() {
    return CheckCardCoroutine(Discount());
}

Routine VipMails::CheckHonorCardCoroutine() {
    return CheckCardCoroutine(Honour());
}

// The reference is used again after the wait, so card must outlive the routine, as the static
// records of Discount and Honour do.
Routine VipMails::CheckCardCoroutine(const Card& card) {
    co_await Until([] { return Manager<LoginState>().mLoginSuccess_ && Manager<PlayerArchive>().ArchiveIsLoad(); });
    // Read only after the wait, so that a stamp which the login or the archive brings is seen. 0
    // stands for no purchase.
    const uint64_t lastBuy = card.LastBuy();
    if (lastBuy != 0 && Now() >= lastBuy) DoCheckCardLogic(card);
}

void VipMails::DoCheckDiscountsCardLogic() {
    DoCheckCardLogic(Discount());
}

void VipMails::DoCheckHonorCardLogic() {
    DoCheckCardLogic(Honour());
}

void VipMails::DoCheckCardLogic(const Card& card) {
    try {
        uint64_t& lastBuy = card.LastBuy();
        if (lastBuy == 0 || lastBuy > Now()) return;
        // Taken before the loop changes lastBuy, so that each step counts from the same purchase
        // day.
        const auto bought = DayOf(lastBuy);
        // Bought on 1 January of a common year and checked on 5 March, 63 days make 2 periods,
        // with bonuses dated 31 January and 2 March. lastBuy ends on 2 March, so neither comes
        // again and the 3 days left over count towards the next period.
        const int periods = static_cast<int>((DayOf(Now()) - bought).count()) / kCardDays;
        for (int i = 1; i <= periods; ++i) {
            const uint64_t time = Calendar::DateTimeToTimestamp(
                DateTime{std::chrono::local_time<std::chrono::milliseconds>(bought + std::chrono::days(kCardDays * i)),
                         DateTime::Kind::eLocal});
            AddCheckEmail(card, time);
            lastBuy = time;
        }
        if (periods <= 0) return;
        SendCheckEmail(card);
        SaveSection(ArchiveSection::eOtherInfo2);
    } catch (const std::exception& error) {
        Log::Warning("mhr========={0} Exception=>{1}", card.routine, error.what());
    }
}

void VipMails::CheckDiscountsCardBtn(int day) {
    uint64_t& lastBuy = Discount().LastBuy();
    // Bought today and with day at 30, the check finds one full period and sends one bonus. The
    // stamp loses its time of day, which does not matter, as periods are counted in dates.
    lastBuy = LocalMidnight(lastBuy, -day);
    StartCardCheck(Discount());
}

void VipMails::CheckHonorCardBtn(int day) {
    uint64_t& lastBuy = Honour().LastBuy();
    lastBuy = LocalMidnight(lastBuy, -day);
    StartCardCheck(Honour());
}

void VipMails::CheckForeverMonthCardAfterLogin() {
    Purchases& purchases = Running<Purchases>();
    const MonthCards& cards = Manager<MonthCards>();
    // A flag already set skips the check, so it runs only when the flag is turned on here. The
    // check is called directly, without the routine's wait, so the login and the archive must be
    // ready by now.
    if (cards.mDiscountsCardFoeverPurchaseDate_ > 0 && !purchases.mCardVipGotTag_) {
        purchases.mCardVipGotTag_ = true;
        DoCheckDiscountsCardLogic();
    }
    if (cards.IsHonorCardVipForever() && !purchases.mHonorCardVipGotTage_) {
        purchases.mHonorCardVipGotTage_ = true;
        DoCheckHonorCardLogic();
    }
}

// The gold VIP's tickets, and the compensation.

void VipMails::SendVipMovieTicketsRewardMail() {
    if (!MadeHere() || !Manager<MonthCards>().IsGoldVip()) return;
    if (mLastSendVipMovieTicketTimestamp != 0 && Calendar::IsOneDay(mLastSendVipMovieTicketTimestamp)) return;
    // As with the held cards, a new date rebuilds the ticket mails of all dates in the set, not
    // just today's.
    if (mVipMovieTickets.insert(LocalMidnight(Now()))) GenerateVipMovieTickets();
    mLastSendVipMovieTicketTimestamp = Now();
    SaveSection(ArchiveSection::eOtherInfo);
}

void VipMails::GenerateVipMovieTickets() {
    if (!MadeHere() || mVipMovieTickets.empty()) return;
    const uint64_t now = Now();
    SharedList<Email> batch;
    for (const uint64_t day : mVipMovieTickets) {
        const auto tickets = Storage::CreateBaseItem(kTicketTable, kTicketRow, kDailyTickets);
        // Tickets that cannot be made drop their mail; if that leaves the batch empty, the
        // replacement below clears the old ticket mails.
        if (!tickets) continue;
        // The title shows the date that the tickets are for, since the mail's own start is the
        // time of this call.
        const std::string shown = Calendar::DateText(static_cast<int64_t>(day));
        auto mail =
            NewLocalMail(std::string(kVipTicketMail) + "-" + std::to_string(day) + ":" + tickets->ToGoodItemString(),
                         Text(86) + " " + shown, Text(87), now, LocalMidnight(now, 1));
        AddReward(*mail, *tickets);
        batch.push_back(std::move(mail));
    }
    ReplaceLocalMails(kVipTicketMail, std::move(batch));
}

// This sets the flag. True makes the mail at once; false stops later ones but leaves a mail that
// is already listed.
void VipMails::IsNeedVipCompensation(bool need) {
    mIsNeedVipCompensation = need;
    GeneratorVip20MovieTicket();
    SaveSection(ArchiveSection::eOtherInfo);
}

// The id holds no date, so a repeated call replaces the one mail and moves its end to the coming
// midnight.
void VipMails::GeneratorVip20MovieTicket() {
    if (!MadeHere() || !mIsNeedVipCompensation) return;
    const auto tickets = Storage::CreateBaseItem(kTicketTable, kTicketRow, kCompensationTickets);
    if (!tickets) return;
    const uint64_t now = Now();
    auto mail = NewLocalMail(std::string(kCompensationMail) + ":" + tickets->ToGoodItemString(), Text(84), Text(85),
                             now, LocalMidnight(now, 1));
    AddReward(*mail, *tickets);
    SharedList<Email> batch{std::move(mail)};
    ReplaceLocalMails(kCompensationMail, std::move(batch));
}
