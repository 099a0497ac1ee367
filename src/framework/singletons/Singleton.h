#pragma once

#include "framework/Prelude.h"

/// The part of Singleton that is the same for every class.
struct SingletonKind {
    const std::type_info& type;
    bool (*matches)(const Component& component);
    Component* (*addTo)(Node& node);

    /// The one in the scene, or else a new one on a node of its own; null when that would be made during shutdown.
    Component* FindOrCreate() const;
};

/// A manager that exists once. It is found in the scene or made on first use, and then outlives scene changes.
/// Once it is destroyed, GetInstance stays empty until LoadNewInstance, so code that runs at shutdown must test it.
/// Main thread only.
template <class T>
class Singleton : public Component {
public:
    static Handle<T> GetInstance() {
        if (_instance && !applicationIsQuitting) [[likely]] {
            return _instance;
        }
        return Resolve();
    }
    /// Asks without creating.
    static bool IsInstantiated() { return static_cast<bool>(_instance); }
    /// Brings back a manager that the game itself destroyed.
    static Handle<T> LoadNewInstance() {
        applicationIsQuitting = false;
        return GetInstance();
    }

protected:
    Singleton() {
        if (!std::exchange(sResetBooked_, true)) engine::detail::AtEndOfRun(&Reset);
    }

    /// An override calls this last.
    void OnDestroy() override { applicationIsQuitting = true; }

private:
    [[gnu::noinline]] static Handle<T> Resolve() {
        if (applicationIsQuitting) return {};
        const SingletonKind kind{typeid(T),
                                 [](const Component& other) { return dynamic_cast<const T*>(&other) != nullptr; },
                                 [](Node& node) -> Component* { return node.AddComponent<T>().Get(); }};
        _instance = static_cast<T*>(kind.FindOrCreate());
        return _instance;
    }
    static void Reset() {
        _instance = nullptr;
        applicationIsQuitting = false;
        sResetBooked_ = false;
    }

    // Plain statics in place of a PerRun, as they are read thousands of times a frame.
    static inline Handle<T> _instance;
    static inline bool applicationIsQuitting = false;
    static inline bool sResetBooked_ = false;
};
