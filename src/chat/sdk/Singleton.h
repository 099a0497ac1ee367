#pragma once

#include <mutex>
#include <string>

#include "chat/sdk/ChatEvent.h"
#include "chat/sdk/DkvLogger.h"
#include "engine/core/scene/Scenes.h"
#include "framework/Prelude.h"

namespace VelkChat::Utils {

/// The chat library's own scene singleton: the one component T, found or made on first look-up on a node of T's name
/// that lasts across scenes. Once it is destroyed, look-ups give none until LoadNewInstance. Main thread only.
template <class T>
class Singleton : public Component {
public:
    static Handle<T> GetInstance() {
        if (*applicationIsQuitting) return {};
        const std::lock_guard lock(_lock);
        if (!*_instance) {
            const std::vector<Handle<T>> found = Scenes::FindAll<T>();
            _instance = found.empty() ? Handle<T>() : found.front();
            if (found.size() > 1) {
                DkvLogger::D(
                    "[Singleton] Something went really wrong - there should never be more than 1 singleton! "
                    "Reopening the scene might fix it.");
                return *_instance;
            }
            if (!*_instance) {
                const Handle<Node> holder = Node::Create(ShortTypeName());
                holder->KeepAcrossScenes();
                _instance = holder->AddComponent<T>();
            }
        }
        return *_instance;
    }
    static bool IsInstantiated() { return static_cast<bool>(*_instance); }
    static bool IsDestory() { return *applicationIsQuitting; }
    static Handle<T> LoadNewInstance() {
        applicationIsQuitting = false;
        return GetInstance();
    }

    /// Raised once the component is being destroyed.
    ChatEvent<> OnDestroyEvent;

protected:
    /// A component that overrides this calls it last.
    void OnDestroy() override {
        Log::Info("{0} singleton destroyed", ShortTypeName());
        applicationIsQuitting = true;
        OnDestroyEvent();
    }

private:
    static std::string ShortTypeName() {
        const std::string name = TypeName(typeid(T));
        const size_t colon = name.rfind(':');
        return colon == std::string::npos ? name : name.substr(colon + 1);
    }

    static inline PerRun<Handle<T>> _instance;
    static inline std::mutex _lock;
    static inline PerRun<bool> applicationIsQuitting{false};
};

}  // namespace VelkChat::Utils
