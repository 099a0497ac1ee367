#include "backend/ledger/CardMails.h"

#include <string>

#include "backend/core/GameTexts.h"
#include "backend/ledger/Counters.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/Mailbox.h"
#include "backend/ledger/NewPlayer.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/common/Items.pb.h"

namespace backend {
namespace {

constexpr int64_t kDayMillis = 86'400'000;

struct Card {
    const char* bought;
    const char* forever;
    /// A "day." counter, so that it clears when the server's day ends.
    const char* mailedToday;
    const char* mailId;
    uint32_t gems;
    /// The keys of the mail's title and text, and the English of each for a server without the client's texts.
    const char* titleKey;
    const char* title;
    const char* bodyKey;
    const char* body;
};

constexpr Card kCards[] = {
    {counters::kDiscountCardBought, counters::kDiscountCardForever, "day.card.discount.mailed", "card.discount.", 100,
     "Tip.DiscountCardTitle.Text", "Discount Card", "Mail_DiscountCardGems", "The discount card's gems of the day."},
    {counters::kHonourCardBought, counters::kHonourCardForever, "day.card.honour.mailed", "card.honour.", 200,
     "Tip.HonorCardTitle.Text", "Honour Card", "Mail_HonourCardGems", "The honour card's gems of the day."},
};

std::string Written(const GameTexts* texts, const char* key, const char* english, int language) {
    return texts ? texts->Get(key, language) : english;
}

}  // namespace

void SendDueCardMails(Database& db, Ledger& ledger, const GameTexts* texts) {
    const int language = static_cast<int>(ledger.Counter(counters::kLanguage));
    const int64_t now = ledger.NowMillis();
    for (const Card& card : kCards) {
        if (!IsCardActive(ledger.Counter(card.bought), ledger.Counter(card.forever), now)) continue;
        if (ledger.Counter(card.mailedToday) != 0) continue;
        ledger.SetCounter(card.mailedToday, 1);
        const int64_t day = now / kDayMillis;
        Email mail;
        mail.set_id(card.mailId + std::to_string(day));
        mail.set_title(Written(texts, card.titleKey, card.title, language));
        mail.set_desc(Written(texts, card.bodyKey, card.body, language));
        mail.set_starttime(static_cast<uint64_t>(now));
        // Claimable until the end of the next server day, as a day's mail that comes late in the day should be.
        mail.set_endtime(static_cast<uint64_t>((day + 2) * kDayMillis));
        mail.mutable_rewards()->set_diamond(card.gems);
        Mailbox(db, ledger.Uuid()).Send(mail);
    }
}

}  // namespace backend
