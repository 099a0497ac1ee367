// How the mail box opens, for the gallery.

#include <doctest/doctest.h>

#include "framework/localization/Localizer.h"
#include "game/session/Calendar.h"
#include "game/sync/Mailbox.h"
#include "protocol/common/Announcements.pb.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

std::shared_ptr<Email> Mail(std::string id, std::string title, uint32_t gems, int64_t lastsMillis) {
    auto mail = std::make_shared<Email>();
    mail->set_id(std::move(id));
    mail->set_title(std::move(title));
    mail->set_starttime(static_cast<uint64_t>(Calendar::GetTimeStamp(true)));
    mail->set_endtime(static_cast<uint64_t>(Calendar::GetTimeStamp(true) + lastsMillis));
    if (gems > 0) mail->mutable_rewards()->set_diamond(gems);
    return mail;
}

/// The server's mail of a duel's stake that comes back, as it writes it in the player's language.
std::shared_ptr<Email> StakeBack() {
    auto mail = Mail("duel.stake.1", Localizer::Get("Mail_DuelStakeBackTitle"), 0, 7 * 86'400'000LL);
    mail->set_desc(Localizer::Get("Mail_DuelStakeBackBody"));
    mail->mutable_rewards()->set_gold(5000);
    return mail;
}

// From the play page's mail button, with the mails that the game's server and the game write, in the player's
// language: a month card's gems of the day, a purchase bonus, a duel's stake given back, and a read card mail whose
// gems were claimed.
const AddToGallery kMail{
    "UI_Mail", {.before = [] {
        auto claimed = Mail("claimed", Localizer::Get("Tip.HonorCardTitle.Text"), 200, 5 * 86'400'000LL);
        claimed->set_ischecked(true);
        claimed->set_isrewardgotten(true);
        Running<Mailbox>().CheckEmails(
            {Mail("gems", Localizer::Get("Tip.DiscountCardTitle.Text"), 100, 7 * 86'400'000LL),
             Mail("bonus", Localizer::Get("Tip.PaymentGiftTitle.Text"), 0, 3 * 3'600'000LL), StakeBack(), claimed},
            false);
    }}};

}  // namespace
