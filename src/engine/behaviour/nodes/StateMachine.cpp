// A state machine as three kinds of node. Only content names them.

#include <algorithm>

#include "engine/behaviour/BehaviourNode.h"
#include "engine/core/data/Register.h"

namespace engine::behaviour {

using enum BehaviourStatus;

/// Leads to another state when its child succeeds or, if it has none, when the work of its state has ended.
struct Transition final : BehaviourNode {
    void Validate() const override {
        if (children.size() > 1) throw FormatError("a transition has at most one child");
    }
    BehaviourStatus OnTick() override { return children.empty() ? eSuccess : children.front()->Tick(); }

    std::string to;
};

/// Its transitions, and at most one other child: the work that it does, once, when it is entered.
/// It succeeds when a transition is taken.
struct State final : BehaviourNode {
    static const Transition* AsTransition(const std::shared_ptr<BehaviourNode>& node) {
        return dynamic_cast<const Transition*>(node.get());
    }

    void Validate() const override {
        if (std::ranges::count(children, nullptr, AsTransition) > 1) throw FormatError("a state does one thing");
    }

    void OnBegin() override {
        const auto found = std::ranges::find(children, nullptr, AsTransition);
        work = found == children.end() ? nullptr : *found;
    }

    BehaviourStatus OnTick() override {
        if (work && work->Tick() != eRunning) work = nullptr;
        for (const auto& child : children) {
            const Transition* transition = AsTransition(child);
            if (!transition || (work && transition->children.empty()) || child->Tick() != eSuccess) continue;
            next = transition->to;
            return eSuccess;
        }
        return eRunning;
    }

    std::string name;
    /// Null once it has ended.
    std::shared_ptr<BehaviourNode> work;
    std::string next;
};

/// Begins in its first state, takes at most one transition a tick, and never ends.
struct StateMachine final : BehaviourNode {
    State& StateAt(size_t index) const { return static_cast<State&>(*children[index]); }

    size_t IndexOf(const std::string& name) const {
        for (size_t i = 0; i < children.size(); ++i) {
            if (StateAt(i).name == name) return i;
        }
        throw FormatError("there is no state \"" + name + '"');
    }

    void Validate() const override {
        const auto isState = [](const auto& child) { return dynamic_cast<State*>(child.get()) != nullptr; };
        if (children.empty() || !std::ranges::all_of(children, isState)) throw FormatError("a machine holds states");
        for (const auto& state : children) {
            for (const auto& child : state->children) {
                if (const Transition* transition = State::AsTransition(child)) IndexOf(transition->to);
            }
        }
    }

    void OnBegin() override { current = 0; }

    BehaviourStatus OnTick() override {
        if (StateAt(current).Tick() == eSuccess) current = IndexOf(StateAt(current).next);
        return eRunning;
    }

    size_t current = 0;
};

}  // namespace engine::behaviour

REGISTER_CLASS(engine::behaviour::Transition, engine::BehaviourNode, to);
REGISTER_CLASS(engine::behaviour::State, engine::BehaviourNode, name);
REGISTER_CLASS(engine::behaviour::StateMachine, engine::BehaviourNode);
