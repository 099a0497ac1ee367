// The mail box: the list (9), reading (196), claiming (10 and 197) and deleting (198). The later forms answer with
// the whole box afterwards.

#include "backend/core/Handlers.h"
#include "backend/ledger/CardMails.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/Mailbox.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Mail.pb.h"

#include <algorithm>

namespace backend {
namespace {

bool HasAttachment(const Email& mail) {
    const RewardItems& rewards = mail.rewards();
    return rewards.gold() > 0 || rewards.diamond() > 0 || rewards.goods_size() > 0 || rewards.equipments_size() > 0 ||
           rewards.cns_size() > 0 || !rewards.getplaneindex().empty() || !rewards.getpilotindex().empty();
}

Email Owned(const Mailbox& box, const std::string& id) {
    Email mail;
    if (!box.Find(id, mail)) throw Refusal(ServerError::eNoSuchThing, "no such mail");
    return mail;
}

void PutBox(const Mailbox& box, google::protobuf::RepeatedPtrField<Email>& into) {
    for (Email& mail : box.All()) *into.Add() = std::move(mail);
}

bool HasExpired(const Call& call, const Email& mail) {
    return mail.endtime() != 0 && static_cast<int64_t>(mail.endtime()) < call.nowMillis;
}

/// Grants each named mail's attachment once, and marks it read and claimed. The box's claim-all names every mail with
/// goods, so one whose goods are claimed already, or have expired, is passed over and grants nothing; a request of
/// only such mails is a repeat, and refused.
void Claim(Call& call, Mailbox& box, const google::protobuf::RepeatedPtrField<std::string>& ids,
           google::protobuf::RepeatedPtrField<RewardItems>& granted) {
    int passedOver = 0;
    for (const std::string& id : ids) {
        Email mail = Owned(box, id);
        if (HasAttachment(mail)) {
            if (mail.isrewardgotten() || HasExpired(call, mail)) {
                ++passedOver;
                continue;
            }
            call.ledger.Grant(mail.rewards());
            *granted.Add() = mail.rewards();
        }
        mail.set_ischecked(true);
        mail.set_isrewardgotten(true);
        box.Put(mail);
    }
    if (passedOver > 0 && granted.empty()) throw Refusal(ServerError::eAlreadyClaimed, "nothing left to claim");
}

PlaneTcp::RespPullEmails PullEmails(Call& call, const PlaneTcp::ReqPullEmails& request) {
    // The month cards' gems of the day are waiting when the player first looks.
    SendDueCardMails(call.db, call.ledger, call.texts);
    const Mailbox box(call.db, call.ledger.Uuid());
    PlaneTcp::RespPullEmails reply;
    for (Email& mail : box.All()) {
        if (std::ranges::count(request.filteremailids(), mail.id()) == 0) *reply.add_emals() = std::move(mail);
    }
    return reply;
}

PlaneTcp::RespCheckEmail CheckEmail(Call& call, const PlaneTcp::ReqCheckEmail& request) {
    Mailbox box(call.db, call.ledger.Uuid());
    for (const std::string& id : request.emailids()) {
        Email mail = Owned(box, id);
        mail.set_ischecked(true);
        box.Put(mail);
    }
    PlaneTcp::RespCheckEmail reply;
    PutBox(box, *reply.mutable_emails());
    return reply;
}

PlaneTcp::RespGetEmailReward GetEmailReward(Call& call, const PlaneTcp::ReqGetEmailReward& request) {
    Mailbox box(call.db, call.ledger.Uuid());
    PlaneTcp::RespGetEmailReward reply;
    Claim(call, box, request.emailids(), *reply.mutable_reward());
    PutBox(box, *reply.mutable_emails());
    return reply;
}

PlaneTcp::RespDealEmail DealEmail(Call& call, const PlaneTcp::ReqDealEmail& request) {
    Mailbox box(call.db, call.ledger.Uuid());
    PlaneTcp::RespDealEmail reply;
    Claim(call, box, request.emailids(), *reply.mutable_reward());
    return reply;
}

/// Deletes the named mails; with none named, every read mail that has nothing left to claim. A mail whose attachment
/// is still to be claimed is never deleted, so that nothing is lost by a tap, unless it has expired and can no longer
/// be claimed.
PlaneTcp::RespRemoveEmail RemoveEmail(Call& call, const PlaneTcp::ReqRemoveEmail& request) {
    Mailbox box(call.db, call.ledger.Uuid());
    const auto removable = [&call](const Email& mail) {
        return mail.isrewardgotten() || !HasAttachment(mail) || HasExpired(call, mail);
    };
    if (request.emailids().empty()) {
        for (const Email& mail : box.All()) {
            if (mail.ischecked() && removable(mail)) box.Remove(mail.id());
        }
    }
    for (const std::string& id : request.emailids()) {
        if (!removable(Owned(box, id))) throw Refusal(ServerError::eNotUnlocked, "the mail's attachment is unclaimed");
        box.Remove(id);
    }
    PlaneTcp::RespRemoveEmail reply;
    PutBox(box, *reply.mutable_emails());
    return reply;
}

const Registration kPullEmails(PlaneTcp::PullEmails, &PullEmails);
const Registration kCheckEmail(PlaneTcp::CheckEmail, &CheckEmail);
const Registration kGetEmailReward(PlaneTcp::GetEmailReward, &GetEmailReward);
const Registration kDealEmail(PlaneTcp::DealEmail, &DealEmail);
const Registration kRemoveEmail(PlaneTcp::RemoveEmail, &RemoveEmail);

}  // namespace
}  // namespace backend
