#pragma once

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "engine/ui/canvas/UiRect.h"

namespace engine {

class Canvas;

/// A component that works with its node's rectangle. A subclass that overrides a hook calls its base's too.
class Widget : public Component {
public:
    UiRect& GetRect() const;
    /// The nearest enabled canvas, here or above.
    Handle<Canvas> GetCanvas() const;

    /// Has the layout that this node takes part in done again before the frame is drawn.
    void MarkLayoutDirty() const;

protected:
    void OnCreate() override { GetRect(); }
    /// The rectangle's size or pivot has changed.
    virtual void OnRectChanged() {}

private:
    friend class UiRect;

    mutable Handle<UiRect> mOwnRect_;
};

/// The node's first enabled component of that class or interface, for use on the spot.
template <class T>
T* FindEnabled(const Node& node) {
    for (Component* component : node.Components()) {
        if (T* match = component->IsEnabled() ? dynamic_cast<T*>(component) : nullptr) return match;
    }
    return nullptr;
}

/// The component as a T, for casts that mostly fail, such as the layout's as it climbs a tree: a cast that fails walks
/// the whole hierarchy of the component's class and compares names, so each class that is not a T is remembered.
/// Main thread only.
template <class T>
T* CastRarely(Component& component) {
    static std::vector<const std::type_info*> others;
    const std::type_info* type = &typeid(component);
    const auto place = std::ranges::lower_bound(others, type, std::less{});
    if (place != others.end() && *place == type) return nullptr;
    T* match = dynamic_cast<T*>(&component);
    if (!match) others.insert(place, type);
    return match;
}

/// FindEnabled for searches that mostly find nothing.
template <class T>
T* FindEnabledRarely(const Node& node) {
    for (Component* component : node.Components()) {
        if (T* match = component->IsEnabled() ? CastRarely<T>(*component) : nullptr) return match;
    }
    return nullptr;
}

}  // namespace engine
