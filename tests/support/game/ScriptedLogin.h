#pragma once

#include <doctest/doctest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "game/sync/Tips.h"
#include "net/PlaneTcpMgr.h"
#include "support/game/NewPlayer.h"
#include "support/game/RecordingHost.h"
#include "support/net/ScriptedServer.h"

/// A new player logged in to a scripted server, which answers as the test says, and the tips that the game shows.
struct ScriptedLogin {
    ScriptedLogin() {
        game.Start();
        tcp->Init();
        game.RunSeconds(2.1);
        REQUIRE(tcp->IsCheckHearBeat());
        host.loggedIn = true;
        server->onRequest = [this](const ScriptedServer::Request& sent) {
            if (answer) answer(sent);
        };
        Running<Tips>().OnTipShown.Add([this](int tip) { tips.push_back(tip); });
    }

    /// How many requests of that type the game has sent.
    size_t Count(uint32_t handler) const {
        return std::ranges::count_if(server->requests,
                                     [&](const auto& sent) { return sent.header.handler() == handler; });
    }

    NewPlayer game;
    RecordingHost& host = RecordingHost::Installed();
    Handle<ScriptedServer> server = ScriptedServer::Start();
    Handle<PlaneTcpMgr> tcp = PlaneTcpMgr::GetInstance();
    std::function<void(const ScriptedServer::Request&)> answer;
    std::vector<int> tips;
};
