#pragma once

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/behaviour/Blackboard.h"

namespace engine {

class BehaviourNode;

/// A tree of tasks as content describes it, for any number of owners to run. See docs/behaviour.md.
class BehaviourTree final : public Asset {
public:
    /// Read with nodes nested directly in one another.
    struct Root {
        std::shared_ptr<const BehaviourNode> node;
    };

    void OnLoaded() override;
    /// A fresh copy of the nodes.
    std::shared_ptr<BehaviourNode> Instantiate() const;

    /// The values with which each owner's blackboard begins.
    Blackboard::Variables variables;
    Root root;
};

}  // namespace engine
