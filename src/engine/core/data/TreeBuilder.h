#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/data/FieldReader.h"

namespace engine {

/// Makes whole trees of nodes: a template from a prefab's elements, or a copy of another tree. Internal to the core.
class TreeBuilder {
public:
    struct Placement {
        Vec3 position;
        Quat rotation;
    };

    /// `announce` gets the template before its fields are read, so that prefabs can refer to each other.
    /// Throws ContentError and leaves nothing behind.
    static Handle<Node> BuildTemplate(const XmlElement& root, const std::function<void(Node&)>& announce);
    static Handle<Node> Instantiate(const Node& original, Node& parent, std::optional<Placement> placement);
    static void InstantiateChildren(const Node& original, Node& parent);
    static Handle<Node> Adopt(Node& idle, Node& parent);

private:
    struct Written {
        Component* component;
        const XmlElement* element;
    };
    struct Copied {
        Component* component;
        const Component* original;
    };

    void ReadNode(Node& node, const XmlElement& element);
    /// False for an attribute that is not the node's own.
    static bool ReadNodeAttribute(Node& node, const XmlAttribute& attribute);
    void ReadComponentAttribute(Node& node, const XmlAttribute& attribute);
    static void ReadComponent(const Written& written);

    Node& CopyTree(const Node& original);
    /// Lists the components of a tree in the order in which CopyTree makes them.
    void Gather(Node& node);
    void CopyFields();
    static void Attach(Node& top, Node& parent);
    static void InheritActivity(Node& node);
    void Awaken(Node& parent);
    static Component& AddBare(Node& node, const TypeInfo& type);

    std::vector<Written> mWritten_;
    /// Stand for the components that are written as attributes of their nodes.
    std::deque<XmlElement> mImplied_;
    std::vector<Copied> mCopied_;
    FieldCopier mCopier_;
};

}  // namespace engine
