/*
 * Runs the mail operations against scripted answers and checks both what goes over the wire and
 * what the callbacks receive. A test first sets the answer for a handler number, then calls the
 * operation, then waits until the callback has noted its outcome as text. The answer has to be set
 * first, because a request is answered as it arrives and a type without an answer gets none.
 */
#include "data/items/ItemData.h"
#include "ops/ReplyRig.h"
#include "ops/mail/MailOps.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Mail.pb.h"

using PlaneTcp::MailOps;

namespace {

// Writes the list as text in its own order, type number before count, so 5 of type 5 and 30 of
// type 4 give "5x5 4x30 ". An entry that is not an ItemData becomes "piece ".
std::string Describe(const PlaneTcp::ItemList& items) {
    std::string text;
    for (const auto& item : items) {
        const auto goods = std::dynamic_pointer_cast<ItemData>(item);
        text += goods ? fmt::format("{}x{} ", static_cast<int>(goods->mItemType_), goods->mCount_) : "piece ";
    }
    return text;
}

}  // namespace

TEST_CASE_FIXTURE(ReplyRig, "a pull goes quietly in the game's language, and its failure calls nothing back") {
    Refuse(PlaneTcp::PullEmails, 500);
    const ExpectedError logged("error code:500");
    const MailOps::Ids none;
    MailOps::PullEmailList(&none, [&](const auto&) { outcomes.push_back("pulled"); });
    const auto request = Sent<PlaneTcp::ReqPullEmails>(PlaneTcp::PullEmails);
    CHECK(request.filteremailids_size() == 0);
    CHECK_FALSE(request.lang().empty());
    CHECK_FALSE(host.connectingShown);
    // The refusal needs time to come back; without this second the empty outcomes would prove
    // nothing.
    game.RunSeconds(1);
    CHECK(outcomes.empty());
}

TEST_CASE_FIXTURE(ReplyRig, "a claim lists the items of every set in order, with the box as the server has it") {
    PlaneTcp::RespGetEmailReward reply;
    auto& first = *reply.add_reward();
    first.set_gold(30);
    first.set_diamond(5);
    auto& second = *reply.add_reward();
    second.set_gold(7);
    reply.add_emails()->set_id("m2");
    Reply(PlaneTcp::GetEmailReward, reply);

    MailOps::NewGetEmailReword(
        {"m1"},
        [&](bool success, const auto& items, const auto& mails) {
            outcomes.push_back(fmt::format("{} {}{}", success, Describe(items), mails ? mails->at(0)->id() : "none"));
        },
        true);
    REQUIRE(AwaitOutcomes(1));
    // Within a set the diamonds (5x5) come before the gold (4x30). The second set's gold follows
    // as its own 4x7 and is not summed with the first.
    CHECK(outcomes.at(0) == "true 5x5 4x30 4x7 m2");
    CHECK(Sent<PlaneTcp::ReqGetEmailReward>(PlaneTcp::GetEmailReward).emailids(0) == "m1");
}

TEST_CASE_FIXTURE(ReplyRig, "a failed claim has no box, which is not an empty one") {
    Refuse(PlaneTcp::GetEmailReward, 1005);
    const ExpectedError logged("error code:1005");
    MailOps::NewGetEmailReword(
        {"m1"},
        [&](bool success, const auto& items, const auto& mails) {
            outcomes.push_back(fmt::format("{} {} {}", success, items.size(), mails.has_value()));
        },
        false);
    REQUIRE(AwaitOutcomes(1));
    CHECK(outcomes.at(0) == "false 0 false");
}

TEST_CASE_FIXTURE(ReplyRig, "an empty claim of the first form sends nothing, and deleting all sends no ids") {
    const MailOps::Ids none;
    MailOps::DealEmails(&none, [&](bool, const auto&) { outcomes.push_back("dealt"); }, true);
    MailOps::DealEmails(nullptr, [&](bool, const auto&) { outcomes.push_back("dealt"); }, true);
    Reply(PlaneTcp::RemoveEmail, PlaneTcp::RespRemoveEmail{});
    MailOps::NewDealEmail(nullptr, [&](bool success, const auto& mails) {
        outcomes.push_back(fmt::format("{} {}", success, mails ? mails->size() : -1));
    });
    REQUIRE(AwaitOutcomes(1));
    // Only the deletion noted an outcome, so the claims with an empty and a null list ended
    // without calling back.
    CHECK(outcomes == Lines{"true 0"});
    CHECK(Sent<PlaneTcp::ReqRemoveEmail>(PlaneTcp::RemoveEmail).emailids_size() == 0);
    CHECK(Count(PlaneTcp::DealEmail) == 0);
}
