/*
 * Puts the TCP manager through its real calls against a scripted server and turns what comes back
 * into plain text lines. LogIn has to run before a purchase that should leave at once; after that
 * BuyPlane sends, Outcome records the reply or the error, and AwaitOutcomes runs the engine until
 * enough lines have gathered. The event counts are kept beside them, for tests of the connection
 * itself.
 */
#pragma once

#include <doctest/doctest.h>

#include "framework/events/EventMgr.h"
#include "net/PlaneTcpMgr.h"
#include "protocol/tcp/hangar/Planes.pb.h"
#include "support/LogWatch.h"
#include "support/TestEngine.h"
#include "support/net/ScriptedServer.h"
#include "support/net/answers/NetHostStandIn.h"

using QN::Core::NetPacket;
using Lines = RecordingHost::Lines;
using namespace std::string_literals;

/// The whole TCP stack against a scripted server.
struct TcpRig {
    void Init() {
        tcp->Init();
        // The last type is included, so a type declared after NetDisconnected would go uncounted.
        for (int type = 0; type <= static_cast<int>(EventType::NetDisconnected); ++type) {
            EventMgr::I().RegisterEvent(EventType(type), [this, type](const std::any&) { ++events[EventType(type)]; });
        }
    }
    /// Up to where requests leave without delay.
    void LogIn() {
        Init();
        game.RunSeconds(2.1);
        REQUIRE(tcp->IsCheckHearBeat());
        host.loggedIn = true;
    }
    /// Notes "gold N" or "error N" in `outcomes`.
    void BuyPlane(uint32_t index = 0) {
        PlaneTcp::ReqBuyPlane request;
        request.set_planeindex(index);
        tcp->Request<PlaneTcp::RespBuyPlane>(request, Outcome());
    }
    /// Adds "gold N" or "error CODE" to the outcomes.
    RequestProcess<PlaneTcp::RespBuyPlane> Outcome() {
        return {[this](auto*, auto& reply, auto&) { outcomes.push_back(fmt::format("gold {}", reply.gold())); },
                [this](auto*, auto& error, auto&) { outcomes.push_back(fmt::format("error {}", error.code())); }};
    }
    ScriptedServer::Request SentRequest() {
        // Counted before the purchase, so that an earlier request is not taken for this one.
        const size_t before = server->requests.size();
        BuyPlane();
        REQUIRE(game.RunUntil([&] { return server->requests.size() > before; }));
        return server->requests.back();
    }
    static PlaneTcp::RespBuyPlane Gold(uint32_t gold) {
        PlaneTcp::RespBuyPlane reply;
        reply.set_gold(gold);
        return reply;
    }
    /// The server answers each purchase with as much gold as the plane's index.
    void EchoPurchases() {
        server->onRequest = [this](const ScriptedServer::Request& sent) {
            PlaneTcp::ReqBuyPlane request;
            request.ParseFromString(sent.payload);
            server->Reply(sent, Gold(request.planeindex()));
        };
    }
    bool AwaitOutcomes(size_t count) {
        // More lines than asked for also end the wait, so a test that minds extra answers must
        // compare the whole list.
        return game.RunUntil([&] { return outcomes.size() >= count; });
    }

    // Declared before the engine, the server and the manager, hence destroyed after them, as the
    // callbacks write here.
    Lines outcomes;
    std::map<EventType, int> events;
    TestEngine game;
    RecordingHost& host = RecordingHost::Installed();
    Handle<ScriptedServer> server = ScriptedServer::Start();
    Handle<PlaneTcpMgr> tcp = PlaneTcpMgr::GetInstance();
};
