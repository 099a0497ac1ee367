#include "net/ConnectionTrials.h"

#include "game/sync/Mailbox.h"
#include "ops/PlaneTcpOp.h"

namespace {

class OperationTrials final : public ConnectionTrials {
public:
    void Init() const override { PlaneTcpOp::Init(); }
    void Login() const override { PlaneTcpOp::Login("", {}); }
    void BuyGold(int index) const override { PlaneTcpOp::BuyGoldOnStore(index, 0, {}); }
    void PullEmails() const override {
        PlaneTcpOp::PullEmailList(
            nullptr, [](const SharedList<Email>& emails) { Running<Mailbox>().CheckEmails(emails, true); });
    }
};

const OperationTrials kTrials;
const ConnectionTrials::Source kSource(kTrials);

}  // namespace
