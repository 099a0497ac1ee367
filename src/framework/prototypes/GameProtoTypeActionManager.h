#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/singletons/SingletonHideInHierarchy.h"

class ActionBase;

/// The kinds of game action by their menu names, each with a function that makes one.
class GameProtoTypeActionManager final : public SingletonHideInHierarchy<GameProtoTypeActionManager> {
public:
    using createActionDelegate = std::function<std::shared_ptr<ActionBase>()>;
    using Factories = OrderedMap<std::string, createActionDelegate>;

    /// Replaces the factory that has the name already.
    void RegistGameAction(const std::string& actionName, createActionDelegate delegateFunc);
    Factories& GetRegistGameActionCreateDic() { return registGameActionCreateDic_; }

private:
    Factories registGameActionCreateDic_;
};
