// How the mail box opens, for the gallery.

#include <doctest/doctest.h>

#include "game/session/Calendar.h"
#include "game/sync/Mailbox.h"
#include "protocol/common/Announcements.pb.h"
#include "ui/widgets/gallery/Gallery.h"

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

// From the play page's mail button, with a gift of gems, a note and a read gift whose gems were claimed.
const AddToGallery kMail{"UI_Mail", {.before = [] {
                             auto claimed = Mail("claimed", "Weekly gems", 20, 5 * 86'400'000LL);
                             claimed->set_ischecked(true);
                             claimed->set_isrewardgotten(true);
                             Running<Mailbox>().CheckEmails(
                                 {Mail("gems", "Gems for you", 100, 7 * 86'400'000LL),
                                  Mail("note", "Maintenance tonight", 0, 3 * 3'600'000LL), claimed},
                                 false);
                         }}};

}  // namespace
