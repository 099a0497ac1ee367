#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/core/Clock.h"
#include "backend/core/Pushes.h"
#include "backend/core/ServerError.h"
#include "net/wire/SecureRandom.h"

class DataSets;

namespace backend {

class Calendar;
class ChatRooms;
class GameTexts;
class Database;

/// The answer to one request: the reply's bytes, or an ErrorResp's.
struct ServedReply {
    bool refused = false;
    std::string bytes;
    /// What the handler sends unasked, to be delivered after the reply.
    std::vector<Push> pushes;
    /// The account that the request was served for; empty when none was found.
    std::string account;
};

/// Serves game-server requests from any transport: finds the handler, the account that the device owns, runs the
/// handler in one transaction, and keeps the replies of requests that may come twice. Safe on any thread.
class Service {
public:
    /// `newUuid` names each new account.
    Service(Database& db, std::shared_ptr<const DataSets> tables, Clock clock,
            std::function<std::string()> newUuid = wire::RandomUuid);

    /// Nothing when the request cannot be read: the connection that sent it is to be closed.
    std::optional<ServedReply> Serve(const std::string& device, uint32_t handler, std::string_view payload);

    int64_t Now() const { return mClock_(); }
    /// The clock of the world outside, as devices keep it: the server's own clock unless an operator has moved that
    /// one to see its days and events early. What a device stamps is judged by this one.
    void SetWorldClock(Clock clock) { mWorldClock_ = std::move(clock); }
    int64_t WorldNow() const { return mWorldClock_ ? mWorldClock_() : mClock_(); }
    const DataSets& Tables() const { return *mTables_; }
    /// For other front doors to the same store, such as HTTP.
    template <class Work>
    auto Locked(Work&& work) {
        const std::lock_guard lock(mMutex_);
        return work(mDb_);
    }

    static ServedReply Refused(ServerError error, const std::string& uid = {});

    /// The calendar that handlers read; an empty one until set.
    void SetCalendar(std::shared_ptr<const Calendar> calendar);
    const Calendar& Events() const { return *mCalendar_; }

    /// The chat's rooms, which handlers may read; none until set.
    void SetChatRooms(std::shared_ptr<ChatRooms> rooms);
    /// The client's texts, which handlers write in; none until set.
    void SetTexts(std::shared_ptr<const GameTexts> texts);
    /// The energy switch of the activities' entries: see `BackendOptions::activityStamina`. Off until set.
    void SetActivityStamina(std::function<bool()> on);
    /// What the handlers' draws mix in: see `BackendOptions::drawSecret`. None until set.
    void SetDrawSecret(uint64_t secret) { mDrawSecret_ = secret; }
    uint64_t DrawSecret() const { return mDrawSecret_; }
    /// The player's last link has closed: runs what the handlers do then, and posts what they send.
    void LinkLost(const std::string& uuid);

    /// Sends unasked from outside a request, as HTTP or a timer does: delivered at the game server's next tick.
    void Post(Push push);
    /// What has been posted since the last call.
    std::vector<Push> TakePosted();

    /// What the start-up notice says: its type (1 tells that the server is stopped, which halts every start) and
    /// text. The operator sets it, for the time of a maintenance.
    struct StartUpNotice {
        uint32_t type = 0;
        std::string message = "Welcome to Contrail.";
    };
    void SetStartUpNotice(StartUpNotice notice) {
        const std::lock_guard lock(mMutex_);
        mStartUpNotice_ = std::move(notice);
    }
    StartUpNotice GetStartUpNotice() {
        const std::lock_guard lock(mMutex_);
        return mStartUpNotice_;
    }

private:
    /// The switch's word now; called under the lock.
    bool ActivityStamina() const { return mActivityStamina_ && mActivityStamina_(); }

    Database& mDb_;
    std::shared_ptr<const DataSets> mTables_;
    Clock mClock_;
    Clock mWorldClock_;
    std::function<std::string()> mNewUuid_;
    std::mutex mMutex_;
    StartUpNotice mStartUpNotice_;
    std::shared_ptr<const Calendar> mCalendar_;
    std::shared_ptr<ChatRooms> mChat_;
    std::shared_ptr<const GameTexts> mTexts_;
    std::function<bool()> mActivityStamina_;
    uint64_t mDrawSecret_ = 0;
    std::mutex mPostedMutex_;
    std::vector<Push> mPosted_;
};

}  // namespace backend
