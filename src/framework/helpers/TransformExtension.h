#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "framework/Prelude.h"

/// Searches among a node's children. With `recursion` they go depth first: a child's whole subtree comes before the
/// next child. An empty handle has no children.
class TransformExtension {
public:
    static Handle<Node> GetChildByName(Handle<Node> node, std::string_view name, bool recursion = true);
    static std::vector<Handle<Node>> GetChildrenByName(Handle<Node> node, std::string_view name, bool recursion = true);
    /// Appends to the list.
    static void GetChildrenByName(Handle<Node> node, std::string_view name, std::vector<Handle<Node>>& list,
                                  bool recursion = true);
    /// The last child first; without a filter, all of them.
    static void DestoryAllChildren(Handle<Node> node, float delaySeconds = 0.f,
                                   const std::function<bool(Node& child)>& filter = {});
};

class EngineExtensions {
public:
    /// The node itself, or else the first match in its children's subtrees, from the last child to the first.
    static Handle<Node> FindRecursive(Handle<Node> node, std::string_view name);
};
