/*
 * Serves the clients' requests against the store inside transactions, and has a judge fly the
 * battles that some of them report. Serve reads and bounds a request without a lock, then runs its
 * handler through ServeCall, either at once or from the judge's callback when the flight has
 * landed. LinkLost and Sweep run hooks for accounts with no request behind them, and queue their
 * pushes until TakePosted collects them. mMutex_ guards the store and what the setters install,
 * Flights has a mutex for the battles under way, and the posted pushes have a third.
 */
#include "backend/core/Service.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <thread>
#include <utility>
#include <vector>

#include "backend/calendar/Calendar.h"
#include "backend/core/Accounts.h"
#include "backend/core/GameTexts.h"
#include "backend/core/Handlers.h"
#include "backend/core/RequestBounds.h"
#include "backend/judge/BattleJudge.h"
#include "backend/judge/JudgedBattles.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/NewPlayer.h"
#include "backend/store/Database.h"
#include "engine/core/base/Log.h"
#include "protocol/Envelope.h"
#include "protocol/Message.pb.h"
#include "protocol/ProtosMgr.h"
#include "protocol/judge/Judge.pb.h"
#include "protocol/tcp/Envelopes.pb.h"
#include "protocol/tcp/ReqType.pb.h"

namespace backend {
namespace {

using engine::Log;

// Finds the reply that an earlier run left under account, handler and identity together, so the
// same content sent by another account or to another handler counts as new. A repeat gets its
// first answer from here instead of a second run.
std::optional<ServedReply> Kept(Database& db, const std::string& uuid, uint32_t handler, const std::string& identity) {
    std::optional<ServedReply> kept;
    db.Query("SELECT status, reply FROM replies WHERE uuid = ? AND handler = ? AND identity = ?",
             {uuid, int64_t{handler}, Blob{identity}},
             [&](const Row& row) { kept = ServedReply{row.Int(0) != 0, row.Text(1)}; });
    return kept;
}

// The device decides whose request this is; the uuid that the request claims is only compared with
// the result. An unknown device gets an account at a handler that is served before login, and a
// refusal elsewhere. It may write to the store, so it is called inside the caller's transaction.
Account Owner(Database& db, const DataSets& tables, const std::function<std::string()>& newUuid,
              const HandlerEntry& entry, const std::string& device, const google::protobuf::Message& request,
              int64_t now) {
    const std::string& claimed = QN::Core::EnvelopeOf<PlaneTcp::ReqBase>(request).uuid();
    std::optional<Account> account = Accounts::ByDevice(db, device);
    if (!account && entry.options.beforeLogin) {
        // A seeded source starts over with each start of the server, so the next uuid may be taken already.
        std::string uuid = newUuid();
        while (db.QueryInt("SELECT 1 FROM accounts WHERE uuid = ?", {uuid})) uuid = newUuid();
        account = Accounts::Create(db, tables, uuid, device, {}, now);
    }
    if (!account) throw Refusal(ServerError::eNotLoggedIn);
    // Before login the client may not know its uuid yet; once it names one, it must be this device's.
    if (claimed != account->uuid && !(entry.options.beforeLogin && claimed.empty())) {
        // An unknown device that names some uuid before login has just had an account made and
        // normally ends here; the throw leaves the transaction, which undoes that account.
        throw Refusal(ServerError::eNotYourAccount);
    }
    return *account;
}

/// A request read, and its handler; or the refusal that it gets before any handler runs.
struct ReadRequest {
    const HandlerEntry* entry = nullptr;
    std::unique_ptr<google::protobuf::Message> request;
    // When this is set, no handler may run. The request may be null then, because a handler that
    // is not served is refused before its message is parsed.
    std::optional<ServedReply> refused;
};

/// The judge's word on a battle, as the server takes it: a flight longer than the time since the entry on the
/// server's own clock is refused whatever the judge said.
::Judge::Verdict Checked(::Judge::Verdict verdict, const ::Judge::BattleCase& battle, const std::string& uuid) {
    constexpr int64_t kFramesPerSecond = 60;
    // Both sides are multiplied out to compare frames / 60 with milliseconds / 1000 in whole
    // numbers. With 10,000 ms since the entry, 600 frames still pass (600,000 on both sides) and
    // 601 are too long.
    if (verdict.outcome() == ::Judge::Verdict::FLOWN &&
        verdict.flownframes() * 1000 > battle.millissinceentry() * kFramesPerSecond) {
        verdict.set_outcome(::Judge::Verdict::TOO_LONG);
        verdict.set_reason("the flight took " + std::to_string(verdict.flownframes()) + " frames in " +
                           std::to_string(battle.millissinceentry()) + " ms since the entry");
    }
    if (verdict.outcome() == ::Judge::Verdict::FAILED) {
        Log::Error("The battle judge failed on a battle of {}: {}", uuid, verdict.reason());
    } else if (verdict.outcome() != ::Judge::Verdict::FLOWN) {
        Log::Warning("The battle of {} was not flown ({}): {}", uuid, ::Judge::Verdict::Outcome_Name(verdict.outcome()),
                     verdict.reason());
    }
    // Nothing is refused here: whatever the outcome, the verdict goes on to the handler as
    // call.verdict.
    return verdict;
}

}  // namespace

/// The battles that the judge is flying: their answers are dropped once the server stops.
struct Service::Flights {
    // Guards the fields below. It is held while an answer runs, and the answer takes the Service's
    // mMutex_ in turn, so the order is this one first. A thread that holds mMutex_ and asks for
    // this one could deadlock.
    std::mutex mutex;
    std::condition_variable landed;
    // Set by StopJudging and not cleared again. From then on a flight that lands is only counted
    // down, without a handler or a reply.
    bool stopped = false;
    /// The battles in flight, and the settlements that landed and await another's, which count as in flight.
    int flying = 0;
    /// Each awaiting settlement's answer, called under the mutex: whether it was answered, or awaits still.
    std::vector<std::shared_ptr<std::function<bool(bool waitedOut)>>> awaiting;
    // Read when a settlement starts to wait, so SetPairedWait changes only the waits that begin
    // after it.
    std::chrono::milliseconds pairedWait{8'000};

    /// Answers each awaiting settlement that can be answered now that another landed, called under the mutex.
    void AnswerAwaiting() {
        // Each settlement is asked once in a pass, with waitedOut false, so one whose counterpart
        // is still out stays in the list for a later landing or for the end of its wait.
        for (auto next = awaiting.begin(); next != awaiting.end();) {
            if (!(**next)(false)) {
                ++next;
                continue;
            }
            // Taking the entry out is what tells its waiting thread that the answer was given; the
            // notification wakes that thread to see it.
            next = awaiting.erase(next);
            --flying;
            landed.notify_all();
        }
    }

    /// Keeps a settlement that awaits another's, and answers it as it stands once its wait has run out.
    static void Await(const std::shared_ptr<Flights>& flights, std::function<bool(bool waitedOut)> answer) {
        // The caller holds the mutex, as nothing here locks it before the list is changed. The
        // shared pointer gives the answer an identity: the list and the thread hold the same one,
        // and its presence in the list means that it still waits.
        auto kept = std::make_shared<std::function<bool(bool)>>(std::move(answer));
        flights->awaiting.push_back(kept);
        const auto until = std::chrono::steady_clock::now() + flights->pairedWait;
        // The thread is detached and may outlast the Service, so it shares ownership of the
        // flights, with their mutex and condition. It cannot pass its lock until the caller lets
        // go of the mutex.
        std::thread([flights, kept, until] {
            std::unique_lock lock(flights->mutex);
            const auto waiting = [&] { return std::ranges::find(flights->awaiting, kept) != flights->awaiting.end(); };
            // Any landing wakes this wait, so the condition is looked at again: it ends at the
            // deadline, at the stop, or once this very entry has left the list.
            flights->landed.wait_until(lock, until, [&] { return flights->stopped || !waiting(); });
            // AnswerAwaiting has then counted it down already. Counting it again would let
            // WaitForFlights return while another battle still flies.
            if (!waiting()) return;
            std::erase(flights->awaiting, kept);
            // After the end of the server no reply function is called.
            if (!flights->stopped) (*kept)(true);
            --flights->flying;
            flights->landed.notify_all();
        }).detach();
    }
};

Service::Service(Database& db, std::shared_ptr<const DataSets> tables, Clock clock,
                 std::function<std::string()> newUuid)
    : mDb_(db),
      mTables_(std::move(tables)),
      mClock_(std::move(clock)),
      mNewUuid_(std::move(newUuid)),
      mCalendar_(std::make_shared<Calendar>()),
      mFlights_(std::make_shared<Flights>()) {}

Service::~Service() {
    StopJudging();
}

void Service::SetJudge(std::shared_ptr<BattleJudge> judge) {
    const std::lock_guard lock(mMutex_);
    mJudge_ = std::move(judge);
}

bool Service::Judges(std::string_view battle) {
    const std::lock_guard lock(mMutex_);
    return mJudge_ && mJudge_->Flies(battle);
}

void Service::StopJudging() {
    // Answers run under this mutex, so taking it waits for one that is running, and none begins
    // afterwards. That is why the destructor stops the judging: callbacks that outlive the Service
    // find the flag set and do not reach into it.
    const std::lock_guard lock(mFlights_->mutex);
    mFlights_->stopped = true;
    mFlights_->landed.notify_all();
}

void Service::SetPairedWait(std::chrono::milliseconds wait) {
    const std::lock_guard lock(mFlights_->mutex);
    mFlights_->pairedWait = wait;
}

void Service::WaitForFlights() {
    std::unique_lock lock(mFlights_->mutex);
    // A stop ends this wait too, although battles may still be counted as flying then.
    mFlights_->landed.wait(lock, [this] { return mFlights_->stopped || mFlights_->flying == 0; });
}

void Service::SetCalendar(std::shared_ptr<const Calendar> calendar) {
    const std::lock_guard lock(mMutex_);
    // Null is replaced by a default Calendar, as in the constructor, so the pointer that a Call
    // gets from mCalendar_ is not null.
    mCalendar_ = calendar ? std::move(calendar) : std::make_shared<Calendar>();
}

void Service::SetChatRooms(std::shared_ptr<ChatRooms> rooms) {
    const std::lock_guard lock(mMutex_);
    mChat_ = std::move(rooms);
}

void Service::SetTexts(std::shared_ptr<const GameTexts> texts) {
    const std::lock_guard lock(mMutex_);
    mTexts_ = std::move(texts);
}

void Service::SetActivityStamina(std::function<bool()> on) {
    const std::lock_guard lock(mMutex_);
    mActivityStamina_ = std::move(on);
}

// Runs work for an account without a request, in a transaction of its own, while the caller holds
// mMutex_. It gives false when the account is unknown or the work throws. An exception is logged
// and goes no further, so a sweep can carry on with its next account.
bool Service::RunFor(const std::string& uuid, int64_t now, const std::function<void(Call&)>& run,
                     std::vector<Push>& pushes, std::string_view what) {
    try {
        return mDb_.InTransaction([&] {
            std::optional<Account> account = Accounts::ByUuid(mDb_, uuid);
            if (!account) return false;
            Ledger ledger(mDb_, account->uuid, now, StaminaRulesOf(*mTables_));
            // A Call needs a request message, so an empty envelope stands in; it lives on this
            // frame until the run has ended.
            const PlaneTcp::ReqBase none;
            Call call{none,
                      *account,
                      ledger,
                      mDb_,
                      *mTables_,
                      now,
                      mCalendar_.get(),
                      &pushes,
                      mChat_.get(),
                      mTexts_.get(),
                      ActivityStamina(),
                      mDrawSecret_};
            call.unlinked = &mUnlinked_;
            run(call);
            return true;
        });
    } catch (const std::exception& error) {
        Log::Error("The back end failed at {} of {}: {}", what, uuid, error.what());
        return false;
    }
}

void Service::LinkLost(const std::string& uuid) {
    std::vector<Push> pushes;
    {
        const std::lock_guard lock(mMutex_);
        // The set answers whether an account is unlinked, and the queue remembers who came first;
        // an account that the set already holds is not queued again.
        if (mUnlinked_.insert(uuid).second) mUnlinkedOrder_.push_back(uuid);
        // One past the limit, the account at the front of the queue goes, so players who do not
        // come back cannot make the set grow without end.
        if (mUnlinkedOrder_.size() > kMostUnlinked) {
            mUnlinked_.erase(mUnlinkedOrder_.front());
            mUnlinkedOrder_.pop_front();
        }
        // The account was entered in the set above, so the hooks already find it in call.unlinked.
        const bool ran = RunFor(
            uuid, mClock_(),
            [](Call& call) {
                for (const auto& run : Handlers::LinkLostHooks()) run(call);
            },
            pushes, "the end of a link");
        // A run that failed has had its changes undone, so the pushes that would tell of them are
        // dropped too.
        if (!ran) return;
    }
    // The block above has released mMutex_ by now. AnswerAwaiting takes the flights' mutex and its
    // answers take mMutex_ again, so calling it inside the block would lock this thread out.
    for (Push& push : pushes) Post(std::move(push));
    AnswerAwaiting();
}

void Service::LinkFound(const std::string& uuid) {
    const std::lock_guard lock(mMutex_);
    // Its place in the order stays, and goes in its turn.
    if (const auto found = mUnlinked_.find(uuid); found != mUnlinked_.end()) mUnlinked_.erase(found);
}

void Service::Sweep() {
    std::vector<Push> pushes;
    bool ran = false;
    {
        const std::lock_guard lock(mMutex_);
        const int64_t now = mClock_();
        for (const Handlers::Sweep& sweep : Handlers::Sweeps()) {
            std::vector<std::string> due;
            try {
                // The due accounts are listed in one transaction and then each runs in its own, so
                // a failure undoes that account's work alone. If the listing itself fails, the
                // next sweep still gets its turn.
                due = mDb_.InTransaction([&] { return sweep.due(mDb_, now); });
            } catch (const std::exception& error) {
                Log::Error("The back end failed at a sweep: {}", error.what());
                continue;
            }
            // RunFor stands on the left of the `||` so that it runs for every due account; the
            // other way round, the first success would skip the rest.
            for (const std::string& uuid : due) ran = RunFor(uuid, now, sweep.run, pushes, "a sweep") || ran;
        }
    }
    for (Push& push : pushes) Post(std::move(push));
    // Settlements are asked again only if some account's run went through, since that may have
    // written what they wait for.
    if (ran) AnswerAwaiting();
}

void Service::AnswerAwaiting() {
    const std::lock_guard lock(mFlights_->mutex);
    if (!mFlights_->stopped) mFlights_->AnswerAwaiting();
}

void Service::Post(Push push) {
    const std::lock_guard lock(mPostedMutex_);
    mPosted_.push_back(std::move(push));
}

std::vector<Push> Service::TakePosted() {
    // This mutex covers only the queue, so whoever sends the pushes can collect them while a long
    // request holds mMutex_. The exchange empties the queue in the same step, so a push is handed
    // out once.
    const std::lock_guard lock(mPostedMutex_);
    return std::exchange(mPosted_, {});
}

// The leading true marks the bytes as an ErrorResp instead of the handler's own reply type. The
// uid stays empty when the refusal comes before the owner is known.
ServedReply Service::Refused(ServerError error, const std::string& uid) {
    QN::Core::Message::ErrorResp reply;
    reply.set_code(static_cast<uint32_t>(error));
    reply.set_msg(ServerErrorText(error));
    reply.set_uid(uid);
    return {true, reply.SerializeAsString()};
}

namespace {

// Has three results: nothing when the handler's number or the bytes make no sense, a request with
// `refused` set when it is understood but must not run, and otherwise one that is ready for its
// handler. It takes no lock, so many links can be read at once.
std::optional<ReadRequest> Read(uint32_t handler, std::string_view payload, int64_t worldNow) {
    if (!PlaneTcp::ReqType_IsValid(static_cast<int>(handler))) return std::nullopt;
    ReadRequest read;
    read.entry = Handlers::Find(handler);
    if (!read.entry) {
        read.refused = Service::Refused(ServerError::eNotServedYet);
        return read;
    }
    const auto* type = QN::Core::ProtosMgr::Handler2ReqTypeByEnum(handler);
    if (!type) return std::nullopt;
    read.request = QN::Core::ProtosMgr::Create(*type);
    if (!read.request->ParseFromArray(payload.data(), static_cast<int>(payload.size()))) return std::nullopt;

    // What costs only the request itself is checked before it may take the store, which every player shares.
    if (!ListsWithin(*read.request)) {
        Log::Warning("The back end refuses request {}: a list is longer than any that a client sends", handler);
        read.refused = Service::Refused(ServerError::eBadRequest);
    } else if (!IsFresh(QN::Core::EnvelopeOf<PlaneTcp::ReqBase>(*read.request), worldNow)) {
        Log::Warning("The back end refuses request {}: it was stamped too long ago", handler);
        read.refused = Service::Refused(ServerError::eStaleRequest);
    }
    return read;
}

}  // namespace

// Answers in one of three ways: unreadable, a reply at once, or `later`. The reply function is
// called only after `later`, from the judge's callback, from another settlement's landing or from
// a waiting thread, and not at all if the server stops first.
ServeAnswer Service::Serve(const std::string& device, uint32_t handler, std::string_view payload,
                           std::function<void(ServedReply)> reply) {
    std::optional<ReadRequest> read = Read(handler, payload, WorldNow());
    if (!read) return {.unreadable = true};
    if (read->refused) return {.reply = std::move(*read->refused)};
    const HandlerEntry& entry = *read->entry;
    const google::protobuf::Message& request = *read->request;
    std::shared_ptr<BattleJudge> judge;
    std::string battle;
    {
        // The judge is copied under the lock, so this request keeps the one it began with even if
        // SetJudge replaces it during the flight.
        const std::lock_guard lock(mMutex_);
        judge = mJudge_;
        if (judge && entry.options.judged) battle = entry.options.judged(request, *mTables_);
        // A battle that this judge does not fly is served like any other request, and its handler
        // gets a null verdict.
        if (!battle.empty() && !judge->Flies(battle)) battle.clear();
    }
    if (battle.empty()) {
        ServedReply served = ServeRead(device, handler, entry, request, nullptr);
        if (served.answersAwaiting) AnswerAwaiting();
        return {.reply = std::move(served)};
    }

    // The battle is flown first, away from the store's lock, unless the report was settled already.
    std::optional<::Judge::BattleCase> flight;
    std::string uuid;
    try {
        const std::lock_guard lock(mMutex_);
        const int64_t now = mClock_();
        // This first transaction finds the owner, looks for a kept reply and gathers the judge's
        // case, without running the handler. ServeCall does the first two again after the flight,
        // because a second copy of the report may have been settled while this one was in the air.
        std::optional<ServedReply> kept = mDb_.InTransaction([&]() -> std::optional<ServedReply> {
            const Account account = Owner(mDb_, *mTables_, mNewUuid_, entry, device, request, now);
            // Copied out at once, so that a later throw in this transaction still gets a reply
            // that names the account. If Owner itself throws, it stays empty.
            uuid = account.uuid;
            if (entry.options.once) {
                const std::string identity =
                    entry.options.identity ? entry.options.identity(request) : Handlers::ContentIdentity(request);
                if (auto served = Kept(mDb_, account.uuid, handler, identity)) {
                    served->account = account.uuid;
                    return served;
                }
            }
            flight = judged::CaseOf(mDb_, account.uuid, battle, handler, request, now);
            return std::nullopt;
        });
        if (kept) return {.reply = std::move(*kept)};
    } catch (const Refusal& refusal) {
        Log::Info("The back end refuses request {}: {}", handler, refusal.what());
        ServedReply refused = Refused(refusal.error, uuid);
        refused.account = uuid;
        return {.reply = std::move(refused)};
    } catch (const std::exception& error) {
        Log::Error("The back end failed at request {} before its battle's flight: {}", handler, error.what());
        ServedReply refused = Refused(ServerError::eServerFault, uuid);
        refused.account = uuid;
        return {.reply = std::move(refused)};
    }
    if (!flight) {
        // A report of no battle that the server opened: its handler answers a settled one again, or refuses.
        ::Judge::Verdict none;
        none.set_outcome(::Judge::Verdict::UNFOLLOWABLE);
        none.set_reason("the server holds no entry of the battle");
        return {.reply = ServeRead(device, handler, entry, request, &none)};
    }

    // A std::function must be copyable, and ReadRequest is not, as it holds a unique_ptr. The
    // shared pointer lets the callbacks be copied and keeps the parsed message alive until the
    // last of them has gone.
    auto asked = std::make_shared<ReadRequest>(std::move(*read));
    {
        // Counted before Fly, since the callback may land on another thread at once and count it
        // down. The lock ends before Fly as well: a callback run on this very thread would ask for
        // it again.
        const std::lock_guard lock(mFlights_->mutex);
        ++mFlights_->flying;
    }
    // The flights are captured beside this because the callback may come after the Service has
    // gone; it uses this only once it has seen that the judging was not stopped.
    judge->Fly(*flight, [this, flights = mFlights_, asked, device, handler, reply = std::move(reply), flight = *flight,
                         uuid](::Judge::Verdict verdict) {
        const std::lock_guard lock(flights->mutex);
        // Its reply is posted to the link's own thread before a waiter hears that it landed.
        const auto landed = [&flights] {
            --flights->flying;
            flights->landed.notify_all();
        };
        if (flights->stopped) return landed();
        // The verdict is checked once, as the capture is made, so a settlement that is asked
        // several times does not log the same battle again.
        auto answer = [this, asked, device, handler, reply,
                       checked = Checked(std::move(verdict), flight, uuid)](bool waitedOut) {
            std::optional<ServedReply> served =
                ServeLanded(device, handler, *asked->entry, *asked->request, checked, waitedOut);
            if (served) reply(std::move(*served));
            return served.has_value();
        };
        // A settlement that has to await another stays counted in `flying`, so landed() is not
        // called on this path; AnswerAwaiting or the waiting thread lowers the count when it is
        // done.
        if (!answer(false)) return Flights::Await(flights, std::move(answer));
        // A settlement that landed may be what another awaits.
        flights->AnswerAwaiting();
        landed();
    });
    return {.later = true};
}

ServedReply Service::ServeRead(const std::string& device, uint32_t handler, const HandlerEntry& readEntry,
                               const google::protobuf::Message& read, const ::Judge::Verdict* verdict) {
    // ServeCall returns nothing only while waitedOut is false, so passing true here is what makes
    // the dereference valid.
    return *ServeCall(device, handler, readEntry, read, verdict, true);
}

std::optional<ServedReply> Service::ServeLanded(const std::string& device, uint32_t handler, const HandlerEntry& entry,
                                                const google::protobuf::Message& request,
                                                const ::Judge::Verdict& verdict, bool waitedOut) {
    return ServeCall(device, handler, entry, request, &verdict, waitedOut);
}

// Runs the handler in one transaction and gives its reply, or nothing when the handler awaits
// another settlement that still has time to come. In that case it is called again for the same
// request and starts over from the owner, so a handler that awaits must bear being run more than
// once. It takes mMutex_ itself, so no caller may hold it.
std::optional<ServedReply> Service::ServeCall(const std::string& device, uint32_t handler,
                                              const HandlerEntry& readEntry, const google::protobuf::Message& read,
                                              const ::Judge::Verdict* verdict, bool waitedOut) {
    const HandlerEntry* entry = &readEntry;
    const google::protobuf::Message* request = &read;
    const std::lock_guard lock(mMutex_);
    const int64_t now = mClock_();
    // Lives outside the transaction so that the catch blocks below can name the account; it is
    // empty if Owner threw.
    std::string uid;
    try {
        return mDb_.InTransaction([&]() -> std::optional<ServedReply> {
            Account account = Owner(mDb_, *mTables_, mNewUuid_, *entry, device, *request, now);
            uid = account.uuid;
            Ledger ledger(mDb_, account.uuid, now, StaminaRulesOf(*mTables_));
            // The ledger is made with the rules that the tables alone give, because the second
            // form needs a ledger to work them out from. Both steps come before RollOver, so that
            // it runs under the final rules.
            ledger.SetStaminaRules(StaminaRulesOf(*mTables_, ledger));
            ledger.RollOver();

            std::string identity;
            if (entry->options.once) {
                identity =
                    entry->options.identity ? entry->options.identity(*request) : Handlers::ContentIdentity(*request);
                // Looked up before the handler runs, so a repeated request changes nothing more
                // and gets the stored bytes.
                if (auto kept = Kept(mDb_, account.uuid, handler, identity)) {
                    kept->account = account.uuid;
                    return *kept;
                }
            }
            // Collected here and moved into the reply at the end, so when the handler throws, its
            // pushes vanish with its changes.
            std::vector<Push> pushes;
            Call call{*request,         account, ledger,       mDb_,          *mTables_,         now,
                      mCalendar_.get(), &pushes, mChat_.get(), mTexts_.get(), ActivityStamina(), mDrawSecret_};
            call.handler = handler;
            call.verdict = verdict;
            call.waitedOut = waitedOut;
            call.unlinked = &mUnlinked_;
            std::unique_ptr<google::protobuf::Message> reply;
            try {
                reply = entry->run(call);
            } catch (const KeptRefusal& refusal) {
                // Caught inside the transaction, which therefore ends normally and keeps the
                // raised count; the outer catch would come after the undoing. No row goes into
                // replies, so the next try runs the handler and is counted too.
                Log::Info("The back end refuses request {} and keeps its count: {}", handler, refusal.what());
                ServedReply refused = Refused(refusal.error, uid);
                refused.account = uid;
                return refused;
            }
            Accounts::Save(mDb_, account);
            // Returning nothing also ends the transaction normally, so what the handler wrote
            // stays for the other settlement to find. No reply is stored yet, or the next attempt
            // would be taken for a repeat.
            if (call.awaits && !waitedOut) return std::nullopt;
            ServedReply served{false, reply->SerializeAsString(), std::move(pushes), account.uuid,
                               call.answersAwaiting};
            if (entry->options.inBattle) {
                judged::NoteServed(mDb_, account.uuid, handler, request->SerializeAsString(), served.bytes);
            }
            if (entry->options.once) {
                // Written in the same transaction as the handler's changes, so both last or
                // neither does, and a repeat cannot find the one without the other. Status 0 is
                // read back by Kept as a success. The pushes are not stored, so a repeat does not
                // send them again.
                mDb_.Execute("INSERT INTO replies (uuid, handler, identity, status, reply) VALUES (?, ?, ?, 0, ?)",
                             {account.uuid, int64_t{handler}, Blob{identity}, Blob{served.bytes}});
            }
            return served;
        });
    } catch (const Refusal& refusal) {
        Log::Info("The back end refuses request {}: {}", handler, refusal.what());
        ServedReply refused = Refused(refusal.error, uid);
        refused.account = uid;
        return refused;
    } catch (const std::exception& error) {
        // The exception's text goes to the log alone; the client gets only the general fault code
        // and its text.
        Log::Error("The back end failed at request {}: {}", handler, error.what());
        ServedReply refused = Refused(ServerError::eServerFault, uid);
        refused.account = uid;
        return refused;
    }
}

}  // namespace backend
