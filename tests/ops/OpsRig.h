#pragma once

#include <doctest/doctest.h>

#include "net/PlaneTcpMgr.h"
#include "protocol/MessageBody.h"
#include "support/LogWatch.h"
#include "support/game/NewPlayer.h"
#include "support/game/RecordingHost.h"
#include "support/net/ScriptedServer.h"

using Lines = RecordingHost::Lines;

/// A new player whose operations go over a real loopback socket to a scripted server.
struct OpsRig {
    /// Up to where requests leave without delay.
    void Connect() {
        tcp->Init();
        game.RunSeconds(2.1);
        REQUIRE(tcp->IsCheckHearBeat());
    }
    /// The next request that reaches the server, after running the game until it does.
    ScriptedServer::Request Next() {
        const size_t before = server->requests.size();
        REQUIRE(game.RunUntil([&] { return server->requests.size() > before; }));
        return server->requests.back();
    }
    template <class Message>
    static Message Parse(const ScriptedServer::Request& request) {
        Message message;
        REQUIRE(message.ParseFromString(request.payload));
        return message;
    }
    /// The handler numbers of what the server received, in order.
    std::string Handlers() const {
        std::vector<std::string> handlers;
        for (const auto& request : server->requests) handlers.push_back(std::to_string(request.header.handler()));
        return Join(handlers, ",");
    }

    NewPlayer game;
    RecordingHost& host = RecordingHost::Installed();
    Handle<ScriptedServer> server = ScriptedServer::Start();
    Handle<PlaneTcpMgr> tcp = PlaneTcpMgr::GetInstance();
};
