/*
 * Runs the mail box from the client's requests to the server's store: claiming rewards, marking as
 * read, deleting, and the refusals. MailRig fills the box for each test, and the client's
 * callbacks append one line of text per answer to outcomes. A test must run the game until the
 * expected number of lines is there before it reads them. What the answers say is then checked
 * against the server's own record, through Person, and by requests that must be refused.
 */
#include "backend/StoreRig.h"
#include "backend/ledger/Mailbox.h"
#include "game/session/TableLoading.h"
#include "net/http/BackEnd.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/tcp/rewards/Mail.pb.h"
#include "protocol/tcp/shop/Chests.pb.h"

namespace {

Email Mail(std::string id, uint32_t gold, uint32_t gems, uint64_t sent) {
    Email mail;
    mail.set_id(std::move(id));
    mail.set_title("Supplies");
    mail.set_starttime(sent);
    mail.mutable_rewards()->set_gold(gold);
    mail.mutable_rewards()->set_diamond(gems);
    return mail;
}

// The three mails differ in what can be claimed: 50 gold, 30 gems, and nothing. They are sent out
// of time order, so a list that reads new, note, old (2000, 1500, 1000) shows sorting by start
// time, newest first.
struct MailRig : StoreRig {
    MailRig() {
        // The client's tables, so that it can make records of what it is sent.
        Manager<TableLoading>().LoadEditorDataInTestScene();
        BackEnd::UUID(uuid);
        InStore([&](backend::Database& store) {
            backend::Mailbox box(store, uuid);
            box.Send(Mail("old", 50, 0, 1000));
            box.Send(Mail("new", 0, 30, 2000));
            box.Send(Mail("note", 0, 0, 1500));
        });
    }
    // Keeps the order of the list and marks a claimed mail with a plus, so one string compares
    // order, content and claim state: "new+ note old+ ". Each entry ends in a space, the last one
    // too.
    std::string Ids(const PlaneTcp::MailOps::MaybeMails& mails) {
        std::string ids;
        for (const auto& mail : mails.value()) ids += mail->id() + (mail->isrewardgotten() ? "+ " : " ");
        return ids;
    }
    // Filled in the order in which answers arrive, which the tests rely on when they read it by
    // index.
    std::vector<std::string> outcomes;
};

}  // namespace

TEST_CASE_FIXTURE(MailRig, "a chest and a claimed mail are in the ledger at the next login, and a claim pays once") {
    PlaneTcpOp::BuyBoxNew(0, 0, 0, [&](const auto& pieces, int, int) {
        outcomes.push_back(fmt::format("{} pieces", pieces ? pieces->size() : 0));
    });
    PlaneTcpOp::NewGetEmailReword(
        {"old", "new"},
        [&](bool success, const auto& items, const auto& mails) {
            outcomes.push_back(fmt::format("{} {} items, {}", success, items.size(), Ids(mails)));
        },
        true);
    REQUIRE(game.RunUntil([&] { return outcomes.size() == 2; }));
    CHECK(outcomes[0] == "1 pieces");
    // The answer carries the whole box, so the note is listed though it was not asked for. The two
    // items are the gold of one mail and the gems of the other.
    CHECK(outcomes[1] == "true 2 items, new+ note old+ ");

    const PlaneTcp::Person person = Person();
    CHECK(person.gold() == 750);
    CHECK(person.diamond() == 30);
    // The starter weapon and the chest's piece, which may be drawn as the same kind and then share one entry.
    uint32_t pieces = 0;
    // Adds up counts rather than entries, since two pieces of one kind make a single entry with
    // count 2.
    for (const auto& item : person.equipmentpackage().items()) pieces += item.count();
    CHECK(pieces == 2);

    CHECK(Refusal<PlaneTcp::RespGetEmailReward>([] {
              PlaneTcp::ReqGetEmailReward again;
              again.add_emailids("new");
              return again;
          }()) == 1005);
    // A second payment would have made this 60.
    CHECK(Person().diamond() == 30);
}

TEST_CASE_FIXTURE(MailRig, "deleting all removes what was read and has nothing left to claim") {
    PlaneTcpOp::NewCheckEmail({"note", "old"}, [&](bool success, const auto& mails) {
        outcomes.push_back(fmt::format("{} {}", success, Ids(mails)));
    });
    // Null stands for the whole box. Only the note goes: "old" has been read too, but its 50 gold
    // is unclaimed, and "new" still holds its 30 gems.
    PlaneTcpOp::NewDealEmail(nullptr, [&](bool success, const auto& mails) {
        outcomes.push_back(fmt::format("{} {}", success, Ids(mails)));
    });
    REQUIRE(game.RunUntil([&] { return outcomes.size() == 2; }));
    CHECK(outcomes[1] == "true new old ");

    PlaneTcpOp::PullEmailList(nullptr, [&](const auto& mails) { outcomes.push_back(std::to_string(mails.size())); });
    REQUIRE(game.RunUntil([&] { return outcomes.size() == 3; }));
    CHECK(outcomes[2] == "2");
    // Naming the mail does not get round the rule: with its reward unclaimed it is refused, and
    // with another code than the 1005 of a repeated claim.
    CHECK(Refusal<PlaneTcp::RespRemoveEmail>([] {
              PlaneTcp::ReqRemoveEmail remove;
              remove.add_emailids("old");
              return remove;
          }()) == 1007);
}

TEST_CASE_FIXTURE(MailRig,
                  "claiming all passes over the mails claimed or expired, and an expired mail can be deleted") {
    InStore([&](backend::Database& store) {
        Email expired = Mail("expired", 900, 0, 1200);
        // An end time of 1 is long past, while the start time of 1200 places the mail between
        // "note" and "old" in the lists below.
        expired.set_endtime(1);
        backend::Mailbox(store, uuid).Send(expired);
    });
    const auto claim = [&](std::vector<std::string> ids) {
        PlaneTcpOp::NewGetEmailReword(
            ids,
            [&](bool success, const auto& items, const auto& mails) {
                outcomes.push_back(fmt::format("{} {} items, {}", success, items.size(), Ids(mails)));
            },
            true);
        // The target is fixed when the lambda is made, before the game runs. Worked out inside the
        // condition, size plus one could never equal the size.
        REQUIRE(game.RunUntil([&, count = outcomes.size() + 1] { return outcomes.size() == count; }));
    };
    const uint32_t gold = Person().gold();
    claim({"old"});
    claim({"old", "new", "expired"});
    // One item, the gems of "new": "old" was paid by the first claim, and "expired" stays without
    // a plus.
    CHECK(outcomes[1] == "true 1 items, new+ note expired old+ ");
    // Paying "old" twice would give 100 more, and paying the expired mail 950 more.
    CHECK(Person().gold() == gold + 50);
    CHECK(Person().diamond() == 30);
    // With no claimable mail among those named, the request is refused, whereas the mixed one
    // above succeeded.
    CHECK(Refusal<PlaneTcp::RespGetEmailReward>([] {
              PlaneTcp::ReqGetEmailReward again;
              again.add_emailids("old");
              again.add_emailids("expired");
              return again;
          }()) == 1005);

    const std::vector<std::string> expired{"expired"};
    PlaneTcpOp::NewDealEmail(&expired, [&](bool success, const auto& mails) {
        outcomes.push_back(fmt::format("{} {}", success, Ids(mails)));
    });
    REQUIRE(game.RunUntil([&] { return outcomes.size() == 3; }));
    // Expiry lifts the bar on deleting a mail with an unclaimed reward; its 900 gold is lost, as
    // the next check shows.
    CHECK(outcomes[2] == "true new+ note old+ ");
    CHECK(Person().gold() == gold + 50);
}
