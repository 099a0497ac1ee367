/*
 * Carries out connection trials by forwarding them to the real server operations; pulled mails go
 * to the running Mailbox.
 */
#include "net/ConnectionTrials.h"

#include "game/sync/Mailbox.h"
#include "ops/PlaneTcpOp.h"

namespace {

class OperationTrials final : public ConnectionTrials {
public:
    void Init() override { PlaneTcpOp::Init(); }
    void Login() override { PlaneTcpOp::Login("", {}); }
    void BuyGold(int index) override { PlaneTcpOp::BuyGoldOnStore(index, 0, {}); }
    void PullEmails() override {
        PlaneTcpOp::PullEmailList(
            nullptr, [](const SharedList<Email>& emails) { Running<Mailbox>().CheckEmails(emails, true); });
    }
};

OperationTrials kTrials;
// Objects of one source file are constructed in order, so kTrials exists before it is passed here.
const ConnectionTrials::Source kSource(kTrials);

}  // namespace
