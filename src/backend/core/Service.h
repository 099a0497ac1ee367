#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "backend/core/Clock.h"
#include "backend/core/ServerError.h"

class DataSets;

namespace backend {

class Database;

/// The answer to one request: the reply's bytes, or an ErrorResp's.
struct ServedReply {
    bool refused = false;
    std::string bytes;
};

/// Serves game-server requests from any transport: finds the handler, the account that the device owns, runs the
/// handler in one transaction, and keeps the replies of requests that may come twice. Safe on any thread.
class Service {
public:
    Service(Database& db, std::shared_ptr<const DataSets> tables, Clock clock);

    /// Nothing when the request cannot be read: the connection that sent it is to be closed.
    std::optional<ServedReply> Serve(const std::string& device, uint32_t handler, std::string_view payload);

    int64_t Now() const { return mClock_(); }
    const DataSets& Tables() const { return *mTables_; }
    /// For other front doors to the same store, such as HTTP.
    template <class Work>
    auto Locked(Work&& work) {
        const std::lock_guard lock(mMutex_);
        return work(mDb_);
    }

    static ServedReply Refused(ServerError error, const std::string& uid = {});

private:
    Database& mDb_;
    std::shared_ptr<const DataSets> mTables_;
    Clock mClock_;
    std::mutex mMutex_;
};

}  // namespace backend
