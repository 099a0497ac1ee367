#pragma once

#include "backend/ServerRig.h"
#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "engine/core/runtime/Engine.h"
#include "protocol/tcp/session/Login.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "support/client/ServerStore.h"

/// A logged-in player of the real back end, whose store a test can also reach past the server, as a second
/// connection to the same file: to set up what no request gives yet, and to see what the ledger holds.
struct StoreRig : ServerRig {
    StoreRig() { LogIn(); }

    template <class Work>
    auto InStore(Work&& work) {
        backend::Database store(ServerStore());
        return work(store);
    }
    void Grant(backend::Holding kind, int64_t id, int64_t amount) {
        InStore([&](backend::Database& store) { backend::Ledger(store, uuid, 0).Grant(kind, id, amount); });
    }
    int64_t Balance(backend::Holding kind, int64_t id = 0) {
        return InStore([&](backend::Database& store) { return backend::Ledger(store, uuid, 0).Balance(kind, id); });
    }
    /// The record that a fresh login would load.
    PlaneTcp::Person Person() {
        PlaneTcp::ReqLoginStepTwo two;
        two.set_uuid(uuid);
        return Get<PlaneTcp::RespLoginStepTwo>(std::move(two)).person();
    }
};
