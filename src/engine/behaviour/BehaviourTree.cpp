#include "engine/behaviour/BehaviourTree.h"

#include <cctype>

#include "engine/behaviour/BehaviourNode.h"
#include "engine/core/data/Register.h"

namespace engine {
namespace {

/// Classes begin with a capital, and fields do not.
bool IsNode(const XmlElement& element) {
    return std::isupper(static_cast<unsigned char>(element.name.front()));
}

std::shared_ptr<BehaviourNode> ReadNode(const XmlElement& element, FieldReader& reader) {
    XmlElement fields = element;
    std::erase_if(fields.children, IsNode);
    if (!TypeInfo::Find(element.name, typeid(BehaviourNode))) element.Refuse("there is no task " + element.name);
    auto node =
        std::static_pointer_cast<BehaviourNode>(reader.ReadRecord(typeid(BehaviourNode), FieldSource::Of(fields)));

    for (const XmlElement& child : element.children) {
        if (IsNode(child)) node->children.push_back(ReadNode(child, reader));
    }
    try {
        node->Validate();
    } catch (const FormatError& error) {
        element.Refuse(error.what());
    }
    return node;
}

}  // namespace

template <>
struct FieldType<BehaviourTree::Root> {
    static void Read(BehaviourTree::Root& root, const FieldSource& source, FieldReader& reader) {
        if (!source.element || source.element->children.size() != 1) source.Refuse("the root holds exactly one node");
        root.node = ReadNode(source.element->children.front(), reader);
    }
    static void Copy(BehaviourTree::Root& to, const BehaviourTree::Root& from, FieldCopier&) { to = from; }
};

void BehaviourTree::OnLoaded() {
    if (!root.node) throw FormatError("a behaviour tree needs a root");
}

std::shared_ptr<BehaviourNode> BehaviourTree::Instantiate() const {
    return root.node ? CloneRecord(*root.node) : nullptr;
}

}  // namespace engine

REGISTER_CLASS(engine::BehaviourTree, engine::Asset, variables, root);
