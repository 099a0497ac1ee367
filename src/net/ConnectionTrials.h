#pragma once

/// What the connection's shortcuts for trying it out by hand (`PlaneTcpMgr::StartConnect` and the rest) start. The
/// operations lie above the network layer, so they give the answers, once, with a static
/// `const ConnectionTrials::Source kSource(trials)` in one of their source files.
class ConnectionTrials {
public:
    /// Names the answers that `Current()` gives for as long as the program runs.
    class Source {
    public:
        explicit Source(const ConnectionTrials& trials);
    };

    /// Throws std::logic_error when no layer has named them.
    static const ConnectionTrials& Current();

    virtual ~ConnectionTrials() = default;

    virtual void Init() const = 0;
    /// With an empty open id and no callback.
    virtual void Login() const = 0;
    /// No gold count and no callback.
    virtual void BuyGold(int index) const = 0;
    /// Every mail, merged into the mailbox as new.
    virtual void PullEmails() const = 0;
};
