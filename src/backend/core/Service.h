#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "backend/core/Clock.h"
#include "backend/core/Pushes.h"
#include "backend/core/ServerError.h"
#include "net/wire/SecureRandom.h"

class DataSets;

namespace google::protobuf {
class Message;
}

namespace Judge {
class Verdict;
}

namespace backend {

class BattleJudge;
struct Call;
struct HandlerEntry;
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
    /// What the handler changed may answer a settlement that awaits another's (`Call::answersAwaiting`).
    bool answersAwaiting = false;
};

/// How a request is answered: at once, or once the judge has flown the battle that it settles.
struct ServeAnswer {
    /// The request cannot be read: the connection that sent it is to be closed.
    bool unreadable = false;
    /// The reply comes later, through the function given.
    bool later = false;
    ServedReply reply;
};

/// Serves game-server requests from any transport: finds the handler, the account that the device owns, runs the
/// handler in one transaction, and keeps the replies of requests that may come twice. Safe on any thread.
class Service {
public:
    /// `newUuid` names each new account.
    Service(Database& db, std::shared_ptr<const DataSets> tables, Clock clock,
            std::function<std::string()> newUuid = wire::RandomUuid);
    ~Service();

    /// Serves one request. A judged report (`HandlerOptions::judged`) does not wait for its battle's flight: its
    /// answer is `later`, and `reply` is called once with it, on any thread, possibly before this returns. A repeated
    /// report whose reply is kept is answered at once.
    ServeAnswer Serve(const std::string& device, uint32_t handler, std::string_view payload,
                      std::function<void(ServedReply)> reply);

    /// The judge that flies each judged report's battle again; without one, reports are booked as they come, within
    /// their battles' bounds.
    void SetJudge(std::shared_ptr<BattleJudge> judge);
    /// Whether the judge flies the battles of that name (a mode's, as `judged::Enter` names them).
    bool Judges(std::string_view battle);
    /// Drops the answers of battles still in flight, for the end of the server: no reply function is called after
    /// this returns.
    void StopJudging();
    /// How long a judged settlement whose answer hangs on another player's waits for that one to land (see
    /// `Call::awaits`), within the game's 20 s wait for its reply.
    void SetPairedWait(std::chrono::milliseconds wait);
    /// Waits until every battle in flight has been answered, for a server that answers a settlement in the frame that
    /// asked it (see `BackendOptions::settleInFrame`).
    void WaitForFlights();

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
    /// The player's last link has closed: runs what the handlers do then, and posts what they send. A settlement that
    /// awaits this player's is run again, since the player's game cannot send one until it links again.
    void LinkLost(const std::string& uuid);
    /// A link of the player's has opened, or served it: it is no longer `Call::Unlinked`.
    void LinkFound(const std::string& uuid);
    /// Runs what the handlers look at now and then (`Handlers::OnSweep`), and posts what they send; the game server's
    /// tick calls it.
    void Sweep();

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
    struct Flights;

    /// Serves a request that has been read, with what the judge's flight of its battle gave when it is a judged
    /// report.
    ServedReply ServeRead(const std::string& device, uint32_t handler, const HandlerEntry& entry,
                          const google::protobuf::Message& request, const ::Judge::Verdict* verdict);
    /// The same for a judged report whose flight landed: nothing where its handler awaits another's settlement, until
    /// `waitedOut`.
    std::optional<ServedReply> ServeLanded(const std::string& device, uint32_t handler, const HandlerEntry& entry,
                                           const google::protobuf::Message& request, const ::Judge::Verdict& verdict,
                                           bool waitedOut);
    std::optional<ServedReply> ServeCall(const std::string& device, uint32_t handler, const HandlerEntry& entry,
                                         const google::protobuf::Message& request, const ::Judge::Verdict* verdict,
                                         bool waitedOut);
    /// Runs `run` on behalf of the account in a transaction of its own, with a call whose request is empty, and keeps
    /// what it sends in `pushes`; under the lock. False where the account is unknown or the work failed, which is
    /// logged as `what`.
    bool RunFor(const std::string& uuid, int64_t now, const std::function<void(Call&)>& run, std::vector<Push>& pushes,
                std::string_view what);
    /// Runs again each settlement that awaits another's, for what changed may answer it; not under the lock.
    void AnswerAwaiting();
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
    std::shared_ptr<BattleJudge> mJudge_;
    std::shared_ptr<Flights> mFlights_;
    /// The accounts whose last link closed and that have opened none since, under the lock: of the latest
    /// `kMostUnlinked` losses, in the order in which they came, so that accounts made and left by the million hold
    /// no memory. One forgotten is only waited for as a linked one is.
    static constexpr size_t kMostUnlinked = 65'536;
    std::set<std::string, std::less<>> mUnlinked_;
    std::deque<std::string> mUnlinkedOrder_;
    std::mutex mPostedMutex_;
    std::vector<Push> mPosted_;
};

}  // namespace backend
