/*
 * Finds nodes by name and destroys children in bulk. The searches of TransformExtension walk the
 * sibling links forwards and never test the starting node, while FindRecursive tests it first and
 * then goes through the children backwards. With duplicate names the two can therefore return
 * different nodes.
 */
#include "framework/helpers/TransformExtension.h"

#include <ranges>

Handle<Node> TransformExtension::GetChildByName(Handle<Node> node, std::string_view name, bool recursion) {
    for (Node* child = node ? node->FirstChild() : nullptr; child; child = child->NextSibling()) {
        if (child->Name() == name) return child;
        // Searched before the next sibling, so a deep match under the first child wins over a
        // direct child that comes later.
        if (const Handle<Node> below = recursion ? GetChildByName(child, name) : nullptr) return below;
    }
    return {};
}

std::vector<Handle<Node>> TransformExtension::GetChildrenByName(Handle<Node> node, std::string_view name,
                                                                bool recursion) {
    std::vector<Handle<Node>> list;
    GetChildrenByName(node, name, list, recursion);
    return list;
}

void TransformExtension::GetChildrenByName(Handle<Node> node, std::string_view name, std::vector<Handle<Node>>& list,
                                           bool recursion) {
    for (Node* child = node ? node->FirstChild() : nullptr; child; child = child->NextSibling()) {
        if (child->Name() == name) list.push_back(child);
        // Leaves out the last argument, whose default keeps the recursion going to the leaves.
        if (recursion) GetChildrenByName(child, name, list);
    }
}

void TransformExtension::DestoryAllChildren(Handle<Node> node, float delaySeconds,
                                            const std::function<bool(Node&)>& filter) {
    if (!node) return;
    // A list of its own, so the walk doesn't depend on the node's children while they are being
    // destroyed.
    const std::vector<Handle<Node>> children = node->Children();
    for (const Handle<Node>& child : children | std::views::reverse) {
        if (!filter || filter(*child)) child->Destroy(delaySeconds);
    }
}

Handle<Node> EngineExtensions::FindRecursive(Handle<Node> node, std::string_view name) {
    if (!node) return {};
    if (node->Name() == name) return node;
    const std::vector<Handle<Node>> children = node->Children();
    for (const Handle<Node>& child : children | std::views::reverse) {
        if (const Handle<Node> found = FindRecursive(child, name)) return found;
    }
    return {};
}
