#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace QN::Core {

/// Finds a host's addresses on a thread of its own, since the system's resolver can take seconds. Dropping it
/// abandons the search. An IP literal is done at once.
class HostLookup {
public:
    explicit HostLookup(const std::string& host);

    bool IsDone() const { return mAnswer_->done; }
    /// Once it is done: IP literals, of which the IPv6 ones count only for a host that has no others.
    const std::vector<std::string>& Addresses() const { return mAnswer_->addresses; }
    /// Once it is done: empty unless the resolver failed.
    const std::string& Error() const { return mAnswer_->error; }

private:
    struct Answer {
        std::vector<std::string> addresses;
        std::string error;
        std::atomic<bool> done = false;
    };

    static void Resolve(const std::string& host, Answer& answer);

    std::shared_ptr<Answer> mAnswer_ = std::make_shared<Answer>();
};

}  // namespace QN::Core
