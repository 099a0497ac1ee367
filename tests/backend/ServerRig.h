#pragma once

#include <doctest/doctest.h>

#include <functional>
#include <optional>
#include <variant>

#include "app/LocalServer.h"
#include "backend/ledger/Ledger.h"
#include "net/PlaneTcpMgr.h"
#include "protocol/Envelope.h"
#include "protocol/Message.pb.h"
#include "protocol/tcp/Envelopes.pb.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"
#include "support/game/NewPlayer.h"
#include "support/game/RecordingHost.h"

/// One key for all tests: making one takes a while.
const backend::ServerKeys& TestServerKeys();

/// Gives the player goods as earlier play would have, straight into the server's store, between two requests.
void FundOnServer(const std::string& uuid, const std::function<void(backend::Ledger&)>& give);

namespace PlaneTcp {
class Person;
}
/// Changes what the server keeps of the player beside the ledger, such as the furthest stage.
void EditRecordOnServer(const std::string& uuid, const std::function<void(PlaneTcp::Person&)>& edit);

/// The real client transport against the real local back end, over loopback. `Game` is the client around it: the
/// bare engine for the wire alone, or a NewPlayer for the client's own operations.
template <class Game>
struct BasicServerRig {
    static const backend::ServerKeys& Keys() { return TestServerKeys(); }

    /// Up to where requests leave without delay.
    void Connect() {
        tcp->Init();
        REQUIRE(game.RunUntil([&] { return tcp->IsCheckHearBeat(); }));
        host.loggedIn = true;
    }

    /// The reply, or the error code.
    template <class Resp>
    std::variant<Resp, uint32_t> Ask(google::protobuf::Message&& request) {
        // A test may name the request's token, as the client's envelope does, to tell two requests apart.
        PlaneTcp::ReqBase envelope;
        envelope.set_token(QN::Core::EnvelopeOf<PlaneTcp::ReqBase>(request).token());
        envelope.set_uuid(uuid);
        // As the client does, a token of its own for each request; a test that sends one again sets it itself.
        static uint64_t sent = 0;
        const std::string& own = QN::Core::EnvelopeOf<PlaneTcp::ReqBase>(request).token();
        envelope.set_token(own.empty() ? fmt::format("{:024x}", ++sent) : own);
        QN::Core::SetEnvelope(request, envelope);
        std::optional<std::variant<Resp, uint32_t>> outcome;
        tcp->template Request<Resp>(request, {[&](auto*, const Resp& reply, auto&) { outcome = reply; },
                                              [&](auto*, const auto& error, auto&) { outcome = error.code(); }});
        REQUIRE(game.RunUntil([&] { return outcome.has_value(); }));
        return *outcome;
    }
    /// The reply; the test fails on a refusal.
    template <class Resp>
    Resp Get(google::protobuf::Message&& request) {
        auto outcome = Ask<Resp>(std::move(request));
        if (const uint32_t* code = std::get_if<uint32_t>(&outcome)) FAIL("refused with ", *code);
        return std::get<Resp>(outcome);
    }
    /// The code of a refusal; the test fails on a reply.
    template <class Resp>
    uint32_t Refusal(google::protobuf::Message&& request) {
        const ExpectedError logged("error code:");
        auto outcome = Ask<Resp>(std::move(request));
        if (!std::holds_alternative<uint32_t>(outcome)) FAIL("not refused");
        return std::get<uint32_t>(outcome);
    }

    void Fund(const std::function<void(backend::Ledger&)>& give) { FundOnServer(uuid, give); }
    void EditRecord(const std::function<void(PlaneTcp::Person&)>& edit) { EditRecordOnServer(uuid, edit); }

    /// Logs in as the server asks: 118, the upload when it wants one, 118 again, then 119 and 120.
    void LogIn();

    /// Kills the server, starts it again on the same store, and logs in again as the same device with nothing kept
    /// but the device token; then checks that the login brings back all that the ledger held before: gold, gems,
    /// stamina, bag, worn equipment, planes, pilots, talents, rank and stage.
    void CheckMirroredAfterRestart();

    Game game;
    RecordingHost& host = RecordingHost::Installed();
    Handle<LocalServer> server = LocalServer::Start(Keys());
    Handle<PlaneTcpMgr> tcp = PlaneTcpMgr::GetInstance();
    /// Set by LogIn from the server's reply.
    std::string uuid;
    /// What binds HTTP requests to the account, from the same reply.
    std::string sessionTicket;
    int uploads = 0;
};

using ServerRig = BasicServerRig<TestEngine>;
/// The client's operations, with the player's state that their replies touch.
using ClientServerRig = BasicServerRig<NewPlayer>;

extern template struct BasicServerRig<TestEngine>;
extern template struct BasicServerRig<NewPlayer>;
