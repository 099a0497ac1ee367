// The nodes that wrap one child. Only content names them.

#include "engine/behaviour/BehaviourNode.h"
#include "engine/core/data/Register.h"

namespace engine::behaviour {

using enum BehaviourStatus;

struct Decorator : BehaviourNode {
    void Validate() const override {
        if (children.size() != 1) throw FormatError("this node needs exactly one child");
    }
    BehaviourStatus TickChild() { return children.front()->Tick(); }
};

/// Runs its child again, at most once a tick, however it ends.
struct Repeat final : Decorator {
    void OnBegin() override { runs = 0; }

    BehaviourStatus OnTick() override {
        if (TickChild() == eRunning) return eRunning;
        const int limit = Read(times);
        return limit > 0 && ++runs >= limit ? eSuccess : eRunning;
    }

    /// 0 is for ever.
    Parameter<int> times;
    int runs = 0;
};

/// Runs its child again in each tick until it succeeds.
struct WaitUntil final : Decorator {
    BehaviourStatus OnTick() override { return TickChild() == eSuccess ? eSuccess : eRunning; }
};

struct Not final : Decorator {
    BehaviourStatus OnTick() override {
        const BehaviourStatus status = TickChild();
        if (status == eRunning) return eRunning;
        return status == eSuccess ? eFailure : eSuccess;
    }
};

/// Succeeds even if its child fails.
struct Optional final : Decorator {
    BehaviourStatus OnTick() override { return TickChild() == eRunning ? eRunning : eSuccess; }
};

}  // namespace engine::behaviour

REGISTER_CLASS(engine::behaviour::Repeat, engine::BehaviourNode, times);
REGISTER_CLASS(engine::behaviour::WaitUntil, engine::BehaviourNode);
REGISTER_CLASS(engine::behaviour::Not, engine::BehaviourNode);
REGISTER_CLASS(engine::behaviour::Optional, engine::BehaviourNode);
