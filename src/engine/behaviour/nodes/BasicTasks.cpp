// The tasks that need nothing of the game: time, chance, variables and events. Only content names them.

#include "engine/behaviour/BehaviourOwner.h"
#include "engine/behaviour/Comparison.h"
#include "engine/behaviour/Task.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Random.h"
#include "engine/core/runtime/Time.h"

namespace engine::behaviour {

/// Game time, which stands still while the tree is paused.
struct Wait final : ActionTask {
    /// Keeps rounding from adding a frame to a wait of whole frames.
    static constexpr double kSlackSeconds = 1e-5;

    void OnExecute() override {
        left = Read(seconds);
        EndIfDue();
    }
    void OnUpdate() override {
        left -= Time::Delta();
        EndIfDue();
    }
    void EndIfDue() {
        if (left <= kSlackSeconds) EndAction();
    }

    Parameter<float> seconds;
    double left = 0;
};

struct Chance final : ConditionTask {
    bool OnCheck() override { return Random::Range(0, 100) < Read(percent); }

    Parameter<int> percent{50};
};

struct SetVariable final : ActionTask {
    void OnExecute() override {
        Variables().Set(name, value);
        EndAction();
    }

    std::string name;
    BlackboardValue value;
};

struct AddToVariable final : ActionTask {
    void OnExecute() override {
        Variables().Set(name, {Variables().Get<float>(name) + Read(amount)});
        EndAction();
    }

    std::string name;
    Parameter<float> amount{1.f};
};

/// A flag counts as 0 or 1.
struct CheckVariable final : ConditionTask {
    bool OnCheck() override { return Holds(Variables().Get<float>(name), is, Read(value)); }

    std::string name;
    Comparison is = Comparison::eEqual;
    Parameter<float> value{1.f};
};

struct RaiseEvent final : ActionTask {
    void OnExecute() override {
        SendEvent(name);
        EndAction();
    }

    std::string name;
};

struct CheckEvent final : ConditionTask {
    bool OnCheck() override { return Owner().HasEvent(name); }

    std::string name;
};

}  // namespace engine::behaviour

REGISTER_CLASS(engine::behaviour::Wait, engine::ActionTask, seconds);
REGISTER_CLASS(engine::behaviour::Chance, engine::ConditionTask, percent);
REGISTER_CLASS(engine::behaviour::SetVariable, engine::ActionTask, name, value);
REGISTER_CLASS(engine::behaviour::AddToVariable, engine::ActionTask, name, amount);
REGISTER_CLASS(engine::behaviour::CheckVariable, engine::ConditionTask, name, is, value);
REGISTER_CLASS(engine::behaviour::RaiseEvent, engine::ActionTask, name);
REGISTER_CLASS(engine::behaviour::CheckEvent, engine::ConditionTask, name);
