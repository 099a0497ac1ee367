#pragma once

#include "framework/singletons/NamedAnswers.h"

/// What the connection's shortcuts for trying it out by hand (`PlaneTcpMgr::StartConnect` and the rest) start. The
/// operations lie above the network layer, so they give the answers, once, with a static
/// `const ConnectionTrials::Source kSource(trials)` in one of their source files.
class ConnectionTrials : public NamedAnswers<ConnectionTrials> {
public:
    virtual void Init() = 0;
    /// With an empty open id and no callback.
    virtual void Login() = 0;
    /// No gold count and no callback.
    virtual void BuyGold(int index) = 0;
    /// Every mail, merged into the mailbox as new.
    virtual void PullEmails() = 0;

protected:
    ~ConnectionTrials() = default;
};
