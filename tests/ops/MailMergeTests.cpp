/*
 * Checks over the loopback connection that pulled mails are merged into the mailbox by id: a mail
 * already held keeps its local copy, and a new one is placed in front of it.
 */
#include "game/sync/Mailbox.h"
#include "ops/OpsRig.h"
#include "protocol/common/Announcements.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/Mail.pb.h"

TEST_CASE_FIXTURE(OpsRig, "pulled mail is added to what the player holds, each id once") {
    Connect();
    Mailbox& box = Running<Mailbox>();
    auto held = std::make_shared<Email>();
    held->set_id("1");
    held->set_title("Held");
    box.CheckEmails({held}, false);

    PlaneTcpMgr::PullEmails();
    const auto sent = Next();
    REQUIRE(sent.header.handler() == PlaneTcp::PullEmails);
    PlaneTcp::RespPullEmails reply;
    reply.add_emals()->set_id("1");
    reply.add_emals()->set_id("2");
    server->Reply(sent, reply);
    REQUIRE(game.RunUntil([&] { return box.NetEmails().size() == 2; }));
    CHECK(box.NetEmails().front()->id() == "2");
    // The reply's mail 1 carries no title, so finding one here shows that the copy already in the
    // box was kept and not replaced.
    CHECK(box.NetEmails().back()->title() == "Held");
}
