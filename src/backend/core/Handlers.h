#pragma once

#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backend/core/Pushes.h"
#include "backend/core/ServerError.h"

class DataSets;

namespace Judge {
class Verdict;
}

namespace backend {

class Calendar;
class Database;
class Ledger;
struct Account;
struct CalendarMoment;

/// The seed of a draw from its facts and the server's draw secret, as `Call::Seed` makes it, for the draws that run
/// outside a request: the facts themselves when there is no secret.
uint64_t SecretSeed(uint64_t facts, uint64_t secret);

/// What a handler is given: the request, its player's account and ledger, and the store, all inside the request's
/// one transaction. Throw Refusal to refuse: nothing that the handler did is kept.
class ChatRooms;
class GameTexts;

struct Call {
    const google::protobuf::Message& request;
    Account& account;
    Ledger& ledger;
    Database& db;
    const DataSets& tables;
    int64_t nowMillis;
    /// The server's calendar of events; see Events().
    const Calendar* calendar = nullptr;
    /// What the handler sends unasked; see Push().
    std::vector<backend::Push>* pushes = nullptr;
    /// The chat's rooms as its broker knows them; null when the server runs no chat.
    ChatRooms* chat = nullptr;
    /// The client's texts, for what the server writes in the player's language; null when the server has none.
    const GameTexts* texts = nullptr;
    /// Whether an activity's free entry costs its stamina now, as the game's energy switch says.
    bool activityStamina = false;
    /// What every draw mixes in: see `Seed`.
    uint64_t drawSecret = 0;
    /// The request's type (its ReqType).
    uint32_t handler = 0;
    /// For a judged report (`HandlerOptions::judged`), what the judge's flight of its battle gave, which the handler
    /// books in place of the report's figures (see `judge/Flown.h`). Null where the server has no judge.
    const ::Judge::Verdict* verdict = nullptr;
    /// Set by a judged settlement whose answer hangs on another player's settlement that has not landed yet: what the
    /// call wrote is kept and its reply is not sent, and the service runs the call again when another judged
    /// settlement lands, or, with `waitedOut`, once its wait for one has run out (`Service::SetPairedWait`).
    bool awaits = false;
    bool waitedOut = false;
    /// Set by a handler whose change may answer a settlement that awaits another's (an entry that forfeits the one
    /// awaited, say): the service runs the awaiting ones again once this call's transaction holds.
    bool answersAwaiting = false;
    /// The accounts whose last link to the game server closed, and that have not opened another since; null where
    /// the service keeps none.
    const std::set<std::string, std::less<>>* unlinked = nullptr;

    template <class T>
    const T& Request() const {
        return static_cast<const T&>(request);
    }

    /// Whether the account has no link to the game server now, as far as the service knows: its game cannot send
    /// anything until it links again.
    bool Unlinked(const std::string& uuid) const { return unlinked && unlinked->contains(uuid); }

    /// The same call with another request in it, all else as it was.
    Call WithRequest(const google::protobuf::Message& other) const;
    /// The same request on behalf of another account, as its own login would run it: the tables, the clock and the
    /// server's secret as they are, and none of this call's pushes, chat or verdict, which belong to its own player.
    Call OnBehalfOf(Account& other, Ledger& otherLedger) const;

private:
    /// This call with the request and player given, the rest as it was; the pushes, the chat and the verdict only
    /// for the same player.
    Call Rebound(const google::protobuf::Message& toRun, Account& player, Ledger& playerLedger, bool samePlayer) const;

public:
    /// The seed of a draw, from the facts that tell it from every other (the clock, the player, its own counts) and
    /// the server's secret, which no client knows: `engine::RandomSource random(call.Seed(facts))`. Without a secret
    /// it is the facts themselves.
    uint64_t Seed(uint64_t facts) const;

    /// What runs when: `call.Events().Running(events::kLuckyChest, call.Moment())`.
    const Calendar& Events() const;
    /// Now, and this player's registration, as the calendar takes them.
    CalendarMoment Moment() const;
    /// Sends a message unasked to the open connections of those accounts (this player's own uuid among them, if
    /// wanted), once the request's transaction holds and after its reply. A refusal sends none, and a repeated
    /// request that gets its kept reply sends none again.
    void Push(std::vector<std::string> accounts, int handler, const google::protobuf::Message& message);
    void Push(const std::string& account, int handler, const google::protobuf::Message& message) {
        Push(std::vector<std::string>{account}, handler, message);
    }
};

using HandlerFunction = std::function<std::unique_ptr<google::protobuf::Message>(Call&)>;
/// What makes two requests the same one, so that the second is answered as the first was and changes nothing.
using IdentityFunction = std::function<std::string(const google::protobuf::Message&)>;

struct HandlerOptions {
    /// A request that may arrive twice, such as a settlement or an order: the reply is kept by its identity.
    bool once = false;
    /// By default, the request's bytes without its envelope.
    IdentityFunction identity;
    /// Served before login: the account is found, or made, by the device token alone.
    bool beforeLogin = false;
    /// A battle's report: names the battle that it settles (a mode's, which has one open at a time), which the
    /// server's judge flies again from the report's record before the handler runs, while the game server serves the
    /// other links. Empty for a report that settles no judged battle.
    std::function<std::string(const google::protobuf::Message&, const DataSets&)> judged;
    /// Served in the middle of a battle (a revive, a purchase in its shop): the judge is given it, and its reply, with
    /// each battle open then.
    bool inBattle = false;
};

struct HandlerEntry {
    uint32_t handler;
    HandlerFunction run;
    HandlerOptions options;
};

/// The request types that the back end serves. A type that has no entry is refused with eNotServedYet.
class Handlers {
public:
    static void Add(HandlerEntry entry);
    /// Null for a type that has no handler.
    static const HandlerEntry* Find(uint32_t handler);
    /// The request's bytes, with its envelope cleared: the same request sent again has the same identity.
    static std::string ContentIdentity(const google::protobuf::Message& request);

    /// What runs when a player's last link to the game server closes, each in the transaction of the link's end,
    /// with a call whose request is empty.
    static void OnLinkLost(std::function<void(Call&)> run);
    static const std::vector<std::function<void(Call&)>>& LinkLostHooks();

    /// What the service looks at now and then, away from any request: `due` lists, in the store's transaction, the
    /// accounts that have something to be done at that time, and `run` does it for each, in a transaction of its own,
    /// with a call of that account whose request is empty.
    struct Sweep {
        std::function<std::vector<std::string>(Database& db, int64_t nowMillis)> due;
        std::function<void(Call&)> run;
    };
    static void OnSweep(Sweep sweep);
    static const std::vector<Sweep>& Sweeps();
};

/// For tests: serves a request type by another function while it lives, and puts back what served it before.
class HandlerOverride {
public:
    HandlerOverride(uint32_t handler, HandlerFunction run, HandlerOptions options = {});
    ~HandlerOverride();
    HandlerOverride(const HandlerOverride&) = delete;
    HandlerOverride& operator=(const HandlerOverride&) = delete;

private:
    uint32_t mHandler_;
    std::optional<HandlerEntry> mBefore_;
};

/// Registers a handler at start-up, from a function that takes the request's class and returns the reply's:
///
///     PlaneTcp::RespBuyPlane BuyPlane(Call& call, const PlaneTcp::ReqBuyPlane& request) { ... }
///     const Registration kBuyPlane(PlaneTcp::BuyPlane, &BuyPlane);
class Registration {
public:
    template <class Req, class Resp>
    Registration(int handler, Resp (*function)(Call&, const Req&), HandlerOptions options = {}) {
        Handlers::Add({static_cast<uint32_t>(handler),
                       [function](Call& call) -> std::unique_ptr<google::protobuf::Message> {
                           return std::make_unique<Resp>(function(call, call.Request<Req>()));
                       },
                       std::move(options)});
    }
};

}  // namespace backend
