#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/base/Format.h"
#include "game/sync/Tips.h"
#include "net/PlaneTcpMgr.h"
#include "support/game/ScriptedLogin.h"

/// A new player logged in to a scripted server, with the cells of the task windows set in a canvas of their own.
struct TaskServer : ScriptedLogin {
    /// A copy of the cell's prefab, before it starts.
    template <class Cell>
    Handle<Cell> Place(std::string_view prefab) {
        const Handle<Node> holder = game.Spawn(engine::Format(
            R"xml(<Node name="Holder" size="720 400"><Canvas/><Include path="Menu/Tasks/{0}" name="Cell"/></Node>)xml",
            prefab));
        return holder->FindDescendant("Cell")->GetComponent<Cell>();
    }

    std::vector<std::string> Tracked(std::string_view category) const {
        std::vector<std::string> texts;
        for (const auto& event : host.events)
            if (event.category == category) texts.push_back(event.data);
        return texts;
    }
};
