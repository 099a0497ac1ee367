// The nodes that choose among several children. Only content names them.

#include "engine/behaviour/BehaviourNode.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Random.h"

namespace engine::behaviour {

using enum BehaviourStatus;

struct Composite : BehaviourNode {
    void Validate() const override {
        if (children.empty()) throw FormatError("this node needs children");
    }
};

/// Runs its children in turn, within one tick, for as long as they end with `goOn`.
struct Chain : Composite {
    explicit Chain(BehaviourStatus goOn) : goOn(goOn) {}

    void OnBegin() override { current = 0; }

    BehaviourStatus OnTick() override {
        for (size_t i = reactive ? 0 : current; i < children.size(); ++i) {
            const BehaviourStatus status = children[i]->Tick();
            if (status == goOn) continue;
            if (i < current) children[current]->Interrupt();
            current = i;
            return status;
        }
        return goOn;
    }

    /// Asks the earlier children again in every tick, and abandons the running one if their answer changes.
    bool reactive = false;
    BehaviourStatus goOn;
    size_t current = 0;
};

/// Until a child fails.
struct Sequence final : Chain {
    Sequence() : Chain(eSuccess) {}
};

/// Until a child succeeds.
struct Selector final : Chain {
    Selector() : Chain(eFailure) {}
};

/// Runs all children side by side, each once.
struct Parallel final : Composite {
    enum class Until { eAllEnd, eOneFails, eOneEnds };

    void OnBegin() override { ended.assign(children.size(), false); }

    BehaviourStatus OnTick() override {
        bool anyRunning = false;
        for (size_t i = 0; i < children.size(); ++i) {
            if (ended[i]) continue;
            const BehaviourStatus status = children[i]->Tick();
            ended[i] = status != eRunning;
            anyRunning |= !ended[i];
            if (until == Until::eOneEnds && ended[i]) return status;
            if (until == Until::eOneFails && status == eFailure) return status;
        }
        return anyRunning ? eRunning : eSuccess;
    }

    Until until = Until::eAllEnd;
    std::vector<bool> ended;
};

/// Runs one child, drawn anew for each run.
struct OneOf final : Composite {
    void OnBegin() override { chosen = Random::Range(0, static_cast<int32_t>(children.size())); }
    BehaviourStatus OnTick() override { return children[chosen]->Tick(); }

    int chosen = 0;
};

}  // namespace engine::behaviour

REGISTER_CLASS(engine::behaviour::Chain, engine::BehaviourNode, reactive);
REGISTER_CLASS(engine::behaviour::Sequence, engine::behaviour::Chain);
REGISTER_CLASS(engine::behaviour::Selector, engine::behaviour::Chain);
REGISTER_ENUM(engine::behaviour::Parallel::Until, eAllEnd, eOneFails, eOneEnds);
REGISTER_CLASS(engine::behaviour::Parallel, engine::BehaviourNode, until);
REGISTER_CLASS(engine::behaviour::OneOf, engine::BehaviourNode);
