#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "framework/Prelude.h"

class SceneObjectExtension {
public:
    template <class T>
    using Filter = std::type_identity_t<std::function<bool(Handle<T> component)>>;

    /// Appends each node's first T, depth first, active or not. `descendFilter` is also asked, with an empty handle,
    /// about a node that has no T; where it refuses, the nodes below are left out.
    template <class T>
    static void GetComponentsInChildrenByRecursion(const Node& node, std::vector<Handle<T>>& list,
                                                   bool includeSelf = true, const Filter<T>& addFilter = {},
                                                   const Filter<T>& descendFilter = {}) {
        if (includeSelf) {
            const Handle<T> component = node.GetComponent<T>();
            if (component && (!addFilter || addFilter(component))) list.push_back(component);
            if (descendFilter && !descendFilter(component)) return;
        }
        for (const Handle<Node>& child : node.Children()) {
            GetComponentsInChildrenByRecursion(*child, list, true, addFilter, descendFilter);
        }
    }
};
