#pragma once

#include <stdexcept>
#include <string>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "protocol/tcp/session/Person.pb.h"
#include "support/TempFolder.h"
#include "support/net/WireClient.h"

namespace backend {
class Backend;
struct BackendOptions;
class Ledger;
}  // namespace backend

/// The built-in back end on loopback and a folder of its own, served while its clients wait, on a clock that the test
/// sets: the server that a hostile player's device meets.
class HostileServer {
public:
    /// Noon of a Wednesday, so that neither the day nor the week ends by itself during a test.
    static constexpr int64_t kStartMillis = 1'780'488'000'000;

    HostileServer();
    /// With the options that `tune` changes, such as a switch of the operator's.
    explicit HostileServer(const std::function<void(backend::BackendOptions&)>& tune);
    ~HostileServer();

    backend::Backend& Server() { return *mBackend_; }
    int Port() const { return mPort_; }
    const std::string& PublicKey() const { return mPublicKey_; }
    /// The SQLite store, which a test may open between two requests.
    std::filesystem::path StoreFile() const;
    /// Serves what has arrived.
    void Poll();

    /// The server's clock, in Unix ms; moving it moves the server's day.
    int64_t now = kStartMillis;

    /// Changes the store straight, between two requests, as earlier play would have.
    void Fund(const std::string& uuid, const std::function<void(backend::Ledger&)>& give);
    void EditRecord(const std::string& uuid, const std::function<void(PlaneTcp::Person&)>& edit);
    PlaneTcp::Person Record(const std::string& uuid);
    int64_t Counter(const std::string& uuid, const std::string& name);

private:
    TempFolder mFolder_;
    std::unique_ptr<backend::Backend> mBackend_;
    int mPort_ = 0;
    std::string mPublicKey_;
};

/// What the store holds for a player: every holding of the ledger, and the record beside it.
struct StoreHoldings {
    /// Holding kind and id to amount (or level, for planes and pilots).
    std::map<std::pair<int, int64_t>, int64_t> held;
    PlaneTcp::Person record;

    int64_t Gold() const;
    int64_t Gems() const;
    int64_t Of(int kind, int64_t id) const;
    /// One line for each holding that grew, or that is new, from `before`: kind, id, and both amounts.
    std::vector<std::string> GrownSince(const StoreHoldings& before) const;
};

/// A device that speaks the wire as it likes: it logs in with a forged upload, sends any request with any figures, and
/// the test then reads the store to see that nothing beyond the server's rule was granted.
///
///     HostileServer server;
///     HostileClient cheat(server);
///     cheat.LogIn();
///     const StoreHoldings before = cheat.Holdings();
///     PlaneTcp::ReqNormalLevelOverAboutData report;
///     report.set_coincount(2'000'000'000);
///     cheat.Send<PlaneTcp::RespNormalLevelOverAboutData>(PlaneTcp::NormalLevelOverAboutData, report);
///     CHECK(cheat.Holdings().Gold() - before.Gold() <= most);
class HostileClient : public WireClient {
public:
    explicit HostileClient(HostileServer& server, std::string device = "hostile-device");

    /// Logs in as a new device would, uploading the record that `forge` makes of an empty one, and then takes the
    /// record (119) and the events (120). Gives the account's uuid, which `uuid` keeps.
    std::string LogIn(const std::function<void(PlaneTcp::Person&)>& forge = {});

    /// The reply, or the code of the refusal. Throws, and so fails the test, when the link is closed.
    template <class Resp>
    std::variant<Resp, uint32_t> Send(uint32_t handler, google::protobuf::Message&& request) {
        const auto reply = Ask(handler, request, uuid);
        if (!reply) throw std::runtime_error("the server closed the link at request " + std::to_string(handler));
        if (reply->Refused()) return reply->Code();
        Resp parsed;
        if (!parsed.ParseFromString(reply->payload))
            throw std::runtime_error("the reply to request " + std::to_string(handler) + " cannot be read");
        return parsed;
    }
    /// The reply; throws on a refusal.
    template <class Resp>
    Resp Get(uint32_t handler, google::protobuf::Message&& request) {
        auto outcome = Send<Resp>(handler, std::move(request));
        if (const uint32_t* code = std::get_if<uint32_t>(&outcome))
            throw std::runtime_error("request " + std::to_string(handler) + " refused with " + std::to_string(*code));
        return std::get<Resp>(outcome);
    }
    /// The code of the refusal; throws on a reply.
    template <class Resp>
    uint32_t Refusal(uint32_t handler, google::protobuf::Message&& request) {
        auto outcome = Send<Resp>(handler, std::move(request));
        if (!std::holds_alternative<uint32_t>(outcome))
            throw std::runtime_error("request " + std::to_string(handler) + " not refused");
        return std::get<uint32_t>(outcome);
    }

    /// What the store holds for this account now.
    StoreHoldings Holdings();
    /// What a login (119) gives this account now.
    PlaneTcp::Person LoginRecord();

    std::string uuid;
    /// The session ticket of the last login: the HTTP side's and the chat broker's password.
    std::string ticket;

private:
    HostileServer& mServer_;
};
