#pragma once

#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backend/core/ServerError.h"

class DataSets;

namespace backend {

class Database;
class Ledger;
struct Account;

/// What a handler is given: the request, its player's account and ledger, and the store, all inside the request's
/// one transaction. Throw Refusal to refuse: nothing that the handler did is kept.
struct Call {
    const google::protobuf::Message& request;
    Account& account;
    Ledger& ledger;
    Database& db;
    const DataSets& tables;
    int64_t nowMillis;

    template <class T>
    const T& Request() const {
        return static_cast<const T&>(request);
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
