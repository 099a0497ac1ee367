#pragma once

#include <string_view>
#include <type_traits>

#include "engine/core/scene/Node.h"

namespace engine {

/// The untyped part of a View.
class ViewBinding {
public:
    ViewBinding(const ViewBinding&) = delete;
    ViewBinding& operator=(const ViewBinding&) = delete;

    /// Binds all views of a component. Returns the name of one that could not be bound, or an empty text.
    static std::string_view BindAll(Component& owner);

protected:
    using Binder = bool (*)(ViewBinding& view, Node& node);
    ViewBinding(Component* owner, const char* nodeName, Binder bind);

private:
    const char* mNodeName_;
    Binder mBind_;
    ViewBinding* mNext_;
};

/// A member that finds a node below its component, or a component on that node, by the node's name:
///
///     View<Button> Btn_Quit{this, "Btn_Quit"};
///     View<Node> Icon{this, "Reward/Icon"};  // the child Icon of the descendant Reward
///     View<Button> Self{this, "."};          // on the component's own node
///
/// It is bound before OnCreate. A prefab that lacks it is refused when it is loaded.
template <class T>
class View final : public Handle<T>, private ViewBinding {
public:
    View(Component* owner, const char* nodeName) : ViewBinding(owner, nodeName, &Bind) {}

    /// Shows or hides the node.
    void SetActive(bool active) const {
        if constexpr (std::is_same_v<T, Node>) {
            (*this)->SetActive(active);
        } else {
            (*this)->GetNode().SetActive(active);
        }
    }

private:
    static bool Bind(ViewBinding& binding, Node& node) {
        Handle<T>& handle = static_cast<View&>(binding);
        if constexpr (std::is_same_v<T, Node>) {
            handle = node;
        } else {
            handle = node.GetComponent<T>();
        }
        return static_cast<bool>(handle);
    }
};

}  // namespace engine
