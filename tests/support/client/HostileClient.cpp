/*
 * Runs a real back end inside the test process and drives it with a client that logs in over the
 * wire. The client's waits call the server's Poll, so requests are answered while it waits. The
 * store helpers open the SQLite file through a connection of their own that lasts for the one
 * call. LogIn comes first, since it fills the uuid that Holdings and later requests use.
 */
#include "support/client/HostileClient.h"

#include <fmt/format.h>

#include "backend/Backend.h"
#include "backend/core/Accounts.h"
#include "backend/core/ServerKeys.h"
#include "backend/ledger/Ledger.h"
#include "backend/store/Database.h"
#include "engine/platform/Folders.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Login.pb.h"

namespace {

/// Making a key takes a while: one serves every hostile server.
const backend::ServerKeys& Keys() {
    static const backend::ServerKeys kKeys{wire::RsaKey::Generate(1024), std::string(32, 'h'), std::string(16, 'i')};
    return kKeys;
}

// The kinds that Holdings copies. A kind left out here would be absent from StoreHoldings, and
// GrownSince could not show that it grew.
constexpr backend::Holding kKinds[] = {
    backend::Holding::eGold,    backend::Holding::eDiamond, backend::Holding::eGoods, backend::Holding::eEquipment,
    backend::Holding::eCrystal, backend::Holding::ePlane,   backend::Holding::ePilot, backend::Holding::eStamina};

}  // namespace

HostileServer::HostileServer() : HostileServer([](backend::BackendOptions&) {}) {}

HostileServer::HostileServer(const std::function<void(backend::BackendOptions&)>& tune) {
    backend::BackendOptions options;
    options.dataFolder = mFolder_.Path();
    options.assetFolder = engine::InstallFolder() / "assets";
    // Reads the public member at each call, so a test that changes now moves the back end's time
    // at its next look at the clock.
    options.clock = [this] { return now; };
    options.keys = Keys();
    int made = 0;
    // The counter lives on in the lambda's own copy: the first uuid ends in 000000000001, the next
    // in 000000000002, the same in each run.
    options.newUuid = [made]() mutable { return fmt::format("00000000-0000-4000-8000-{:012}", ++made); };
    // Runs after the defaults are in place, so it can replace them, and before the options are
    // moved away.
    tune(options);
    mBackend_ = std::make_unique<backend::Backend>(std::move(options));
    const backend::ClientSettings settings = mBackend_->Settings();
    mPort_ = settings.port;
    mPublicKey_ = settings.publicKey;
}

HostileServer::~HostileServer() = default;

std::filesystem::path HostileServer::StoreFile() const {
    return mFolder_.Path() / "backend" / "store.sqlite";
}

void HostileServer::Poll() {
    mBackend_->Poll();
}

void HostileServer::Fund(const std::string& uuid, const std::function<void(backend::Ledger&)>& give) {
    backend::Database db(StoreFile());
    db.InTransaction([&] {
        backend::Ledger ledger(db, uuid, now);
        give(ledger);
    });
}

void HostileServer::EditRecord(const std::string& uuid, const std::function<void(PlaneTcp::Person&)>& edit) {
    backend::Database db(StoreFile());
    // Load, edit and save share one transaction, so that no other write lands between them and is
    // lost.
    db.InTransaction([&] {
        PlaneTcp::Person record = backend::Accounts::LoadRecord(db, uuid);
        edit(record);
        backend::Accounts::SaveRecord(db, uuid, record);
    });
}

PlaneTcp::Person HostileServer::Record(const std::string& uuid) {
    backend::Database db(StoreFile());
    return backend::Accounts::LoadRecord(db, uuid);
}

int64_t HostileServer::Counter(const std::string& uuid, const std::string& name) {
    backend::Database db(StoreFile());
    return backend::Ledger(db, uuid, now).Counter(name);
}

// A holding without an entry counts as 0, which lets GrownSince report a new one as grown from 0.
int64_t StoreHoldings::Of(int kind, int64_t id) const {
    const auto found = held.find({kind, id});
    return found == held.end() ? 0 : found->second;
}

int64_t StoreHoldings::Gold() const {
    return Of(static_cast<int>(backend::Holding::eGold), 0);
}

int64_t StoreHoldings::Gems() const {
    return Of(static_cast<int>(backend::Holding::eDiamond), 0);
}

std::vector<std::string> StoreHoldings::GrownSince(const StoreHoldings& before) const {
    std::vector<std::string> grown;
    // Walks the later snapshot: 100 before and 150 now gives a line ending in 100 -> 150, while a
    // holding that shrank or vanished gives none.
    for (const auto& [key, amount] : held) {
        const int64_t was = before.Of(key.first, key.second);
        if (amount > was) grown.push_back(fmt::format("kind {} id {}: {} -> {}", key.first, key.second, was, amount));
    }
    return grown;
}

HostileClient::HostileClient(HostileServer& server, std::string device)
    : WireClient(server.Port(), server.PublicKey(), std::move(device), [&server] { server.Poll(); }),
      mServer_(server) {}

std::string HostileClient::LogIn(const std::function<void(PlaneTcp::Person&)>& forge) {
    for (int step = 0;; ++step) {
        // Up to three uploads are made; a fourth pass throws before it asks again.
        if (step >= 3) throw std::runtime_error("the server keeps asking for the first upload");
        const auto account = Get<PlaneTcp::RespLoginStepOne>(PlaneTcp::LoginStepOne, PlaneTcp::ReqLoginStepOne());
        uuid = account.uuid();
        ticket = account.loginstamp();
        if (!account.needsync()) break;
        PlaneTcp::ReqUploadPersonData upload;
        upload.mutable_person()->set_namestr("Cheat");
        if (forge) forge(*upload.mutable_person());
        upload.set_syncversion(account.syncversion());
        Get<PlaneTcp::RespUploadPersonData>(PlaneTcp::UploadPersonData, std::move(upload));
    }
    // The record is dropped here; the call is made because step two comes before step three in a
    // login.
    LoginRecord();
    PlaneTcp::ReqLoginStepTri three;
    three.set_uuid(uuid);
    Get<PlaneTcp::RespLoginStepTri>(PlaneTcp::LoginStepTri, std::move(three));
    return uuid;
}

PlaneTcp::Person HostileClient::LoginRecord() {
    PlaneTcp::ReqLoginStepTwo two;
    two.set_uuid(uuid);
    return Get<PlaneTcp::RespLoginStepTwo>(PlaneTcp::LoginStepTwo, std::move(two)).person();
}

StoreHoldings HostileClient::Holdings() {
    backend::Database db(mServer_.StoreFile());
    StoreHoldings holdings;
    const backend::Ledger ledger(db, uuid, mServer_.now);
    for (const backend::Holding kind : kKinds) {
        for (const auto& [id, amount] : ledger.All(kind)) holdings.held[{static_cast<int>(kind), id}] = amount;
    }
    holdings.record = backend::Accounts::LoadRecord(db, uuid);
    return holdings;
}
