#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/base/Format.h"
#include "game/sync/Tips.h"
#include "net/PlaneTcpMgr.h"
#include "support/client/NewPlayer.h"
#include "support/client/RecordingHost.h"
#include "support/client/ScriptedServer.h"

/// A new player logged in to a scripted server, which answers as the test says, with the cells of the task windows
/// set in a canvas of their own.
struct TaskServer {
    TaskServer() {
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

    /// A copy of the cell's prefab, before it starts.
    template <class Cell>
    Handle<Cell> Place(std::string_view prefab) {
        const Handle<Node> holder = game.Spawn(engine::Format(
            R"xml(<Node name="Holder" size="720 400"><Canvas/><Include path="Menu/Tasks/{0}" name="Cell"/></Node>)xml",
            prefab));
        return holder->FindDescendant("Cell")->GetComponent<Cell>();
    }

    size_t Count(uint32_t handler) const {
        return std::ranges::count_if(server->requests,
                                     [&](const auto& sent) { return sent.header.handler() == handler; });
    }
    std::vector<std::string> Tracked(std::string_view category) const {
        std::vector<std::string> texts;
        for (const auto& event : host.events)
            if (event.category == category) texts.push_back(event.data);
        return texts;
    }

    NewPlayer game;
    RecordingHost& host = RecordingHost::Installed();
    Handle<ScriptedServer> server = ScriptedServer::Start();
    Handle<PlaneTcpMgr> tcp = PlaneTcpMgr::GetInstance();
    std::function<void(const ScriptedServer::Request&)> answer;
    std::vector<int> tips;
};
