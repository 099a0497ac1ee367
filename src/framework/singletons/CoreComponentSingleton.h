#pragma once

#include "engine/core/scene/Scenes.h"
#include "framework/Prelude.h"

namespace QN::Core {

/// QN::Core::Singleton for a manager that needs a node: "<class>_holder", found or made on first use.
template <class T>
class ComponentSingleton : public Component {
public:
    static T& I() {
        if (!*_sInst) _sInst = Holder()->template GetOrAddComponent<T>();
        return **_sInst;
    }

    virtual void Init() = 0;
    virtual void DeInit() {}
    virtual void OnUpdate() {}

private:
    static Handle<Node> Holder() {
        const std::string name = TypeName(typeid(T)) + "_holder";
        if (const Handle<Node> found = Scenes::Find(name)) return found;
        const Handle<Node> made = Node::Create(name);
        made->KeepAcrossScenes();
        return made;
    }

    static inline PerRun<Handle<T>> _sInst;
};

}  // namespace QN::Core
