/*
 * Sends the mail requests and hands each reply to the caller's callback as plain lists. WithIds
 * builds the requests that name mails, except the pull, whose ids go in a field of their own.
 * Claims first register a text key with ClaimsOnTheirWay and stop if it says no; reading and
 * deleting share SendForBox. Nothing is kept here between calls.
 */
#include "ops/mail/MailOps.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "net/convert/RewardSets.h"
#include "ops/ClaimsOnTheirWay.h"
#include "ops/Replies.h"
#include "protocol/tcp/rewards/Mail.pb.h"

namespace PlaneTcp {

namespace {

// Puts the items of all sets in one list: two sets that convert to two and three items give five.
// Equal items from different sets stay separate entries.
ItemList Items(const google::protobuf::RepeatedPtrField<RewardItems>& sets) {
    ItemList items;
    for (const RewardItems& set : sets) {
        const ItemList converted = RewardSets::ConvertFrom(set);
        items.insert(items.end(), converted.begin(), converted.end());
    }
    return items;
}

// Null ids leave the repeated field empty, so the server gets the same request as for an empty
// list.
template <class Request>
Request WithIds(const MailOps::Ids* ids) {
    Request request;
    if (ids) request.mutable_emailids()->Add(ids->begin(), ids->end());
    *request.mutable_reqbase() = OperationFrame::ReqBase();
    return request;
}

/// The second form answers with the whole box.
template <class Request, class Reply>
void SendForBox(const MailOps::Ids* ids, std::function<void(bool, const MailOps::MaybeMails&)> callback) {
    // Each handler holds its own copy of the callback, as the parameter may be gone when the reply
    // comes.
    OperationFrame::Send<Reply>(
        WithIds<Request>(ids),
        [callback](auto*, const Reply& reply, auto&) { Answer(callback, true, OwnEach(reply.emails())); },
        [callback](auto*, auto&, auto&) { Answer(callback, false, std::nullopt); });
}

}  // namespace

void MailOps::PullEmailList(const Ids* filterIds, std::function<void(const SharedList<Email>&)> callback) {
    ReqPullEmails request;
    request.set_lang(OperationFrame::Language());
    if (filterIds) request.mutable_filteremailids()->Add(filterIds->begin(), filterIds->end());
    *request.mutable_reqbase() = OperationFrame::ReqBase();
    OperationFrame::Send<RespPullEmails>(
        request, [callback](auto*, const RespPullEmails& reply, auto&) { Answer(callback, OwnEach(reply.emals())); },
        [](auto*, auto&, auto&) {}, OperationFrame::SendMode::eQuiet);
}

void MailOps::DealEmails(const Ids* emailIds, std::function<void(bool, const ItemList&)> callback, bool isWait) {
    if (!emailIds || emailIds->empty()) return;
    // Ids a1 and b2 give the key "mail a1,b2", so their order counts. When Begin returns false, no
    // request goes out from here.
    if (!ClaimsOnTheirWay::Begin(fmt::format("mail {}", fmt::join(*emailIds, ",")), callback)) return;
    OperationFrame::Send<RespDealEmail>(
        WithIds<ReqDealEmail>(emailIds),
        [callback](auto*, const RespDealEmail& reply, auto&) { Answer(callback, true, Items(reply.reward())); },
        [callback](auto*, auto&, auto&) { Answer(callback, false, ItemList{}); }, OperationFrame::ModeFor(isWait));
}

void MailOps::NewCheckEmail(const Ids& ids, std::function<void(bool, const MaybeMails&)> callback) {
    SendForBox<ReqCheckEmail, RespCheckEmail>(&ids, std::move(callback));
}

void MailOps::NewGetEmailReword(const Ids& ids, std::function<void(bool, const ItemList&, const MaybeMails&)> callback,
                                bool isWait) {
    // The prefix differs from the one in DealEmails, so the two forms of a claim have different
    // keys even for the same ids.
    if (!ClaimsOnTheirWay::Begin(fmt::format("new mail {}", fmt::join(ids, ",")), callback)) return;
    OperationFrame::Send<RespGetEmailReward>(
        WithIds<ReqGetEmailReward>(&ids),
        [callback](auto*, const RespGetEmailReward& reply, auto&) {
            Answer(callback, true, Items(reply.reward()), OwnEach(reply.emails()));
        },
        [callback](auto*, auto&, auto&) { Answer(callback, false, ItemList{}, std::nullopt); },
        OperationFrame::ModeFor(isWait));
}

void MailOps::NewDealEmail(const Ids* ids, std::function<void(bool, const MaybeMails&)> callback) {
    SendForBox<ReqRemoveEmail, RespRemoveEmail>(ids, std::move(callback));
}

}  // namespace PlaneTcp
