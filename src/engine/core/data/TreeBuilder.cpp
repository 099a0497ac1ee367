/*
 * Builds trees of nodes and components, from XML elements or as a copy of another tree, and brings
 * copies to life. The work goes in passes: all nodes and bare components are made first, fields
 * are filled next, and components are woken last. A field can therefore refer to a node or
 * component that comes later in the tree. The lists made in one pass drive the next, so a
 * TreeBuilder serves a single call and is then dropped. Trees under the template root stay idle,
 * and Awaken does nothing for them.
 */
#include "engine/core/data/TreeBuilder.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/data/FieldTypes.h"
#include "engine/core/scene/IdleCopies.h"
#include "engine/core/scene/TreeChanges.h"
#include "engine/core/scene/View.h"
#include "engine/core/scene/World.h"

namespace engine {
namespace {

// Whatever Read leaves unset keeps the value passed in. The reader is made without a node, unlike
// the one in ReadComponent.
template <class T>
T ReadAs(const XmlAttribute& attribute, T value = {}) {
    FieldReader reader;
    FieldType<T>::Read(value, FieldSource::Of(attribute), reader);
    return value;
}

const TypeInfo* FindTypeWrittenOnNodes(std::string_view field) {
    // Collected once, on the first call, so a class registered after that is not found. The order
    // is by class name: if two such classes have a field of the same name, the first by name gets
    // the attribute. Only a class's own fields are compared, not those of its bases.
    static const std::vector<const TypeInfo*> kTypes = [] {
        std::vector<const TypeInfo*> types = TypeInfo::AllOf(typeid(Component));
        std::erase_if(types, [](const TypeInfo* type) { return !type->isWrittenOnNode; });
        return types;
    }();
    for (const TypeInfo* type : kTypes) {
        if (std::ranges::count(type->fields, field, &TypeInfo::Field::name) > 0) return type;
    }
    return nullptr;
}

}  // namespace

Handle<Node> Instantiate(const Node& original, Handle<Node> parent) {
    return TreeBuilder::Instantiate(original, parent ? *parent : Use<World>().SceneRoot(), std::nullopt);
}

Handle<Node> Instantiate(const Node& original, Vec3 position, Quat rotation, Handle<Node> parent) {
    return TreeBuilder::Instantiate(original, parent ? *parent : Use<World>().SceneRoot(), {{position, rotation}});
}

// The holder sits under the template root, so copies instantiated below it get their fields but no
// Create. Adopt later moves such a copy into the scene and wakes it.
Handle<Node> CreateIdleHolder(std::string name) {
    return Node::Create(std::move(name), &Use<World>().TemplateRoot());
}

Handle<Node> Adopt(Node& idle, Handle<Node> parent) {
    return TreeBuilder::Adopt(idle, parent ? *parent : Use<World>().SceneRoot());
}

Handle<Node> TreeBuilder::BuildTemplate(const XmlElement& root, const std::function<void(Node&)>& announce) {
    const Handle<Node> top = Node::Create({}, Use<World>().TemplateRoot());
    // The builder keeps pointers into `root`, which must stay unchanged until the fields are read.
    // A throw from any step, `announce` included, destroys the half-made tree.
    try {
        TreeBuilder builder;
        builder.ReadNode(*top, root);
        announce(*top);
        for (const Written& written : builder.mWritten_) ReadComponent(written);
    } catch (...) {
        top->DestroyNow();
        throw;
    }
    return top;
}

// Children come before attributes, so a component written as an element already exists when an
// attribute of the node looks for it. With speed="2" on the node and speed="3" on its Spinner
// element, both are queued for the same component, 3 first and then 2.
void TreeBuilder::ReadNode(Node& node, const XmlElement& element) {
    if (!element.text.empty()) element.Refuse("a node holds no text");
    for (const XmlElement& child : element.children) {
        if (child.name == "Node") {
            ReadNode(*Node::Create({}, node), child);
            continue;
        }
        const TypeInfo* type = TypeInfo::Find(child.name, typeid(Component));
        if (!type || !type->makeComponent) child.Refuse(fmt::format("there is no component {}", child.name));
        mWritten_.push_back({&AddBare(node, *type), &child});
    }
    for (const XmlAttribute& attribute : element.attributes) {
        if (!ReadNodeAttribute(node, attribute)) ReadComponentAttribute(node, attribute);
    }
}

void TreeBuilder::ReadComponentAttribute(Node& node, const XmlAttribute& attribute) {
    // Reached only for names that ReadNodeAttribute does not take, so a component field called
    // `position` cannot be written on the node.
    const TypeInfo* type = FindTypeWrittenOnNodes(attribute.name);
    if (!type) throw ContentError(attribute.where, fmt::format("a node has no attribute {}", attribute.name));
    const auto typeOf = [](const Component* component) { return TypeInfo::Find(typeid(*component)); };
    // Compares exact classes; a component of a derived class does not count. Of two attributes for
    // the same class, the first adds the component and the second finds it here.
    const auto existing = std::ranges::find(node.mComponents_, type, typeOf);
    // mWritten_ keeps the address of this element. A deque leaves its elements in place on
    // push_back, where a vector could move them.
    mImplied_.push_back({.name = type->name, .attributes = {attribute}, .where = attribute.where});
    mWritten_.push_back({existing != node.mComponents_.end() ? *existing : &AddBare(node, *type), &mImplied_.back()});
}

bool TreeBuilder::ReadNodeAttribute(Node& node, const XmlAttribute& attribute) {
    if (attribute.name == "name") {
        node.mName_ = attribute.value;
    } else if (attribute.name == "tag") {
        node.mTag_ = attribute.value;
    } else if (attribute.name == "active") {
        node.mActiveSelf_ = ReadAs<bool>(attribute);
    } else if (attribute.name == "position") {
        node.mLocalPosition_ = ReadAs(attribute, Vec3(0.f));
    } else if (attribute.name == "rotation") {
        // The words are counted before they are read: "90" is refused, "0 90 0" goes on to
        // FromEuler.
        if (SplitWords(attribute.value).size() != 3)
            throw ContentError(attribute.where, "a rotation needs three angles");
        node.mLocalRotation_ = FromEuler(ReadAs(attribute, Vec3(0.f)));
    } else if (attribute.name == "scale") {
        node.mLocalScale_ = ReadAs(attribute, Vec3(1.f));
    } else if (attribute.name == "layer") {
        node.mLayer_ = ReadAs<uint8_t>(attribute);
        if (node.mLayer_ >= Node::kLayerCount) throw ContentError(attribute.where, "a layer is 0 to 31");
    } else {
        return false;
    }
    return true;
}

void TreeBuilder::ReadComponent(const Written& written) {
    Component& component = *written.component;
    const XmlElement& element = *written.element;
    // The flag belongs to Component itself and is not among the registered fields, so it is read
    // here.
    if (const XmlAttribute* enabled = element.Find("enabled")) component.mEnabled_ = ReadAs<bool>(*enabled);
    // The registered functions cast the void pointer straight to the component's own class.
    // dynamic_cast<void*> gives the address of that complete object, which may differ from the
    // address of its Component part.
    FieldReader(component.mNode_)
        .ReadFields(TypeInfo::Of(typeid(component)), dynamic_cast<void*>(&component), element, {"enabled"});
    if (const std::string_view missing = ViewBinding::BindAll(component); !missing.empty()) {
        element.Refuse(fmt::format("{} needs the view \"{}\"", element.name, missing));
    }
}

Handle<Node> TreeBuilder::Instantiate(const Node& original, Node& parent, std::optional<Placement> placement) {
    if (!original.IsAlive()) throw DeadHandleError();
    TreeBuilder builder;
    const Handle<Node> top = builder.CopyTree(original);
    Attach(*top, parent);
    builder.CopyFields();
    // Placed after Attach, so the setters work under the final parent, and before Awaken, so
    // Create finds the node in position. Without a placement the copy keeps the original's local
    // values.
    if (placement) {
        top->SetPosition(placement->position);
        top->SetRotation(placement->rotation);
    }
    builder.Awaken(parent);
    if (!parent.IsTemplate()) CountTreeChange();
    return top;
}

// One builder serves all the children, so its map of originals to copies covers every sibling
// before CopyFields runs.
void TreeBuilder::InstantiateChildren(const Node& original, Node& parent) {
    TreeBuilder builder;
    for (const Node* child = original.mFirstChild_; child; child = child->mNext_)
        Attach(builder.CopyTree(*child), parent);
    builder.CopyFields();
    builder.Awaken(parent);
}

// Moves the tree itself instead of copying it. `idle` must be under the template root and `parent`
// must not be.
Handle<Node> TreeBuilder::Adopt(Node& idle, Node& parent) {
    if (!idle.IsAlive()) throw DeadHandleError();
    if (!idle.IsTemplate() || parent.IsTemplate()) throw std::invalid_argument(idle.Path() + " is no copy to adopt");
    TreeBuilder builder;
    builder.Gather(idle);
    Attach(idle, parent);
    builder.Awaken(parent);
    CountTreeChange();
    return &idle;
}

void TreeBuilder::Gather(Node& node) {
    // There is no original to copy from. The null is never read, because Adopt does not call
    // CopyFields.
    for (Component* component : node.mComponents_) mCopied_.push_back({component, nullptr});
    for (Node* child = node.mFirstChild_; child; child = child->mNext_) Gather(*child);
}

// mActive_ is not copied: it depends on the parent, and Attach works it out. Fields are left for
// CopyFields, once mCopier_ knows the whole tree.
Node& TreeBuilder::CopyTree(const Node& original) {
    // Made among the templates, which own it should a class turn out not to be registered.
    Node& copy = *Node::Create(original.mName_, Use<World>().TemplateRoot());
    copy.mTag_ = original.mTag_;
    copy.mLayer_ = original.mLayer_;
    copy.mActiveSelf_ = original.mActiveSelf_;
    copy.mLocalPosition_ = original.mLocalPosition_;
    copy.mLocalRotation_ = original.mLocalRotation_;
    copy.mLocalScale_ = original.mLocalScale_;
    mCopier_.Map(original, copy);

    for (const Component* source : original.mComponents_) {
        Component& component = AddBare(copy, TypeInfo::Of(typeid(*source)));
        component.mEnabled_ = source->mEnabled_;
        mCopier_.Map(*source, component);
        mCopied_.push_back({&component, source});
    }
    for (const Node* child = original.mFirstChild_; child; child = child->mNext_) Attach(CopyTree(*child), copy);
    return copy;
}

// InheritActivity only switches nodes on, so `top` has to arrive inactive for its flags to come
// out right.
void TreeBuilder::Attach(Node& top, Node& parent) {
    top.Unlink();
    top.Link(parent, nullptr);
    if (parent.mActive_) InheritActivity(top);
}

void TreeBuilder::InheritActivity(Node& node) {
    // Stops the whole branch: under an active parent, a child with mActiveSelf_ false stays
    // inactive, and so does a grandchild whose own flag is true.
    if (!node.mActiveSelf_) return;
    node.mActive_ = true;
    for (Node* child = node.mFirstChild_; child; child = child->mNext_) InheritActivity(*child);
}

// Must follow the last CopyTree, since a reference can only be redirected to a copy that is
// already mapped.
void TreeBuilder::CopyFields() {
    for (const auto& [component, original] : mCopied_) {
        mCopier_.CopyFields(TypeInfo::Of(typeid(*component)), dynamic_cast<void*>(component),
                            dynamic_cast<const void*>(original));
        ViewBinding::BindAll(*component);
    }
}

void TreeBuilder::Awaken(Node& parent) {
    if (parent.IsTemplate()) return;
    // Each component has had Create before any gets RefreshRunning, so one that starts running can
    // count on the others in the tree being created. The parent is notified last, when the new
    // children are complete.
    for (const Copied& copied : mCopied_) copied.component->Create();
    for (const Copied& copied : mCopied_) copied.component->RefreshRunning();
    parent.NotifyComponents(&Component::OnChildrenChanged);
}

// The component has its node but no field values, and Create has not been called. makeComponent is
// null for an abstract class or one without a default constructor.
Component& TreeBuilder::AddBare(Node& node, const TypeInfo& type) {
    if (!type.makeComponent) throw std::logic_error(type.name + " cannot be made without arguments");
    Component* component = type.makeComponent();
    component->mNode_ = &node;
    node.mComponents_.push_back(component);
    return *component;
}

}  // namespace engine
