#pragma once

#include <doctest/doctest.h>

#include <functional>
#include <map>

#include "framework/windows/UI_Manager.h"
#include "net/PlaneTcpMgr.h"
#include "support/LogWatch.h"
#include "support/game/RecordingHost.h"
#include "support/game/TestGame.h"
#include "support/net/ScriptedServer.h"

using Lines = RecordingHost::Lines;

/// Operations against a scripted server, with the real tables. Each request is answered by the function of its
/// type in `answers`, or not at all.
struct ReplyRig {
    using Answer = std::function<void(const ScriptedServer::Request&)>;

    ReplyRig() {
        tcp->Init();
        game.RunSeconds(2.1);
        REQUIRE(tcp->IsCheckHearBeat());
        host.loggedIn = true;
        server->onRequest = [this](const ScriptedServer::Request& sent) {
            const auto answer = answers.find(sent.header.handler());
            if (answer != answers.end()) answer->second(sent);
        };
    }

    /// The request of that class that went out last; fails the test when none has.
    template <class Request>
    Request Sent(uint32_t handler) {
        REQUIRE(game.RunUntil([&] { return Count(handler) > 0; }));
        Request request;
        for (const auto& sent : server->requests) {
            if (sent.header.handler() == handler) request.ParseFromString(sent.payload);
        }
        return request;
    }
    size_t Count(uint32_t handler) const {
        return std::ranges::count_if(server->requests,
                                     [&](const auto& sent) { return sent.header.handler() == handler; });
    }
    /// Answers each request of that type with the message.
    void Reply(uint32_t handler, const google::protobuf::Message& reply) {
        std::shared_ptr<google::protobuf::Message> copy(reply.New());
        copy->CopyFrom(reply);
        answers[handler] = [this, copy](const auto& sent) { server->Reply(sent, *copy); };
    }
    void Refuse(uint32_t handler, uint32_t code) {
        answers[handler] = [this, code](const auto& sent) { server->Refuse(sent, code); };
    }
    /// Runs until the callbacks have noted that many outcomes, and a frame more.
    bool AwaitOutcomes(size_t count) {
        const bool arrived = game.RunUntil([&] { return outcomes.size() >= count; });
        game.Step();
        return arrived;
    }

    TestGame game;
    RecordingHost& host = RecordingHost::Installed();
    Handle<ScriptedServer> server = ScriptedServer::Start();
    Handle<PlaneTcpMgr> tcp = PlaneTcpMgr::GetInstance();
    std::map<uint32_t, Answer> answers;
    Lines outcomes;
};
