#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/assets/Assets.h"
#include "framework/Prelude.h"

/// A slot for the one instance of T, which is a data asset, a SceneComponentService or a plain object.
template <class T>
class Service {
public:
    using Reference = std::conditional_t<std::derived_from<T, Component>, Handle<T>, std::shared_ptr<T>>;

    static bool IsRegistered() { return static_cast<bool>(*_instance); }

    /// Fills an empty slot first: with an asset that is already loaded, or with a new component or object.
    static Reference Get() {
        if (!IsRegistered()) Resolve();
        return *_instance;
    }

    /// Throws std::logic_error when the slot is taken or the instance is empty.
    static void Register(Reference instance) {
        if (IsRegistered()) {
            throw std::logic_error(Format("Cant register \"{0}\" as service - type already registered", ShortName()));
        }
        if (!instance) throw std::logic_error("Cant register null instance as service");
        _instance = std::move(instance);
    }

    static void Unregister(const Reference& instance, bool force = false) {
        if (force || *_instance == instance) _instance = Reference();
    }

private:
    static void Resolve() {
        if constexpr (std::derived_from<T, Asset>) {
            _instance = Assets::FindLoaded<T>();
            if (IsRegistered()) return;
            throw std::logic_error(
                Format("Service<{0}>.Get() can be used only with exists / loaded asset of this type", ShortName()));
        } else if constexpr (std::derived_from<T, Component>) {
            Node::Create()->AddComponent<T>();
        } else {
            Register(std::make_shared<T>());
        }
    }
    static std::string ShortName() { return Split(TypeName(typeid(T)), "::").back(); }

    static inline PerRun<Reference> _instance;
};

/// A component that holds the slot Service<T> while it lives. A second one destroys itself at once.
template <class T>
class SceneComponentService : public Component {
protected:
    virtual void OnCreateService() {}
    /// A second instance gets this too, although it never had OnCreateService.
    virtual void OnDestroyService() {}

private:
    void OnCreate() final {
        if (Service<T>::IsRegistered()) return DestroyComponentNow();
        Service<T>::Register(static_cast<T*>(this));
        OnCreateService();
    }
    void OnDestroy() final {
        if (!Service<T>::IsRegistered()) return;
        OnDestroyService();
        Service<T>::Unregister(static_cast<T*>(this));
    }
};
