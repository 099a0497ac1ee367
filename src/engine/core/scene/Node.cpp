/*
 * Keeps the scene tree as linked lists: a node points to its parent, its neighbours and its first
 * and last child, and Link and Unlink keep these pointers and the child count in step. Operations
 * that change the tree or its active state settle the links and flags first and call component
 * hooks afterwards, because hooks run game code that may change the tree again. Nodes at the top
 * of a scene hang under a root node, which Parent hides.
 */
#include "engine/core/scene/Node.h"

#include <deque>

#include "engine/core/base/Log.h"
#include "engine/core/data/TypeInfo.h"
#include "engine/core/scene/TreeChanges.h"
#include "engine/core/scene/TreeCounts.h"
#include "engine/core/scene/View.h"
#include "engine/core/scene/World.h"

namespace engine {
namespace {

Node* ChildNamed(const Node& parent, std::string_view name) {
    Node* child = parent.FirstChild();
    while (child && child->Name() != name) child = child->NextSibling();
    return child;
}

bool CallMethod(Component& component, std::string_view name, std::string_view argument) {
    const TypeInfo* whole = TypeInfo::Find(typeid(component));
    // The start of the whole object, whatever class it is; toBase below then shifts the pointer
    // for each base, since a method expects a pointer to the class that declares it.
    void* object = dynamic_cast<void*>(&component);
    for (const TypeInfo* type = whole; type; type = type->Base()) {
        for (const TypeInfo::Method& method : type->methods) {
            if (method.name != name) continue;
            Guarded(method.name, [&] { method.call(object, argument); });
            // The most derived match wins and ends the search, and it counts as received even if
            // it threw.
            return true;
        }
        if (type->toBase) object = type->toBase(object);
    }
    return false;
}

}  // namespace

Handle<Node> Node::Create(std::string name, Handle<Node> parent) {
    Node& holder = parent ? *parent : Use<World>().SceneRoot();
    Node* node = new Node;
    node->mName_ = std::move(name);
    node->mActive_ = holder.mActive_;
    node->Link(holder, nullptr);
    // Taken before the hooks, since one of them may destroy the new node, and a handle can tell
    // that where a bare pointer cannot.
    const Handle<Node> handle = node;
    holder.NotifyComponents(&Component::OnChildrenChanged);
    return handle;
}

std::string Node::Path() const {
    const Handle<Node> parent = Parent();
    return parent ? parent->Path() + '/' + mName_ : mName_;
}

void Node::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) throw std::out_of_range(fmt::format("there is no layer {}", layer));
    if (std::exchange(mLayer_, layer) != layer) NotifyComponents(&Component::OnLayerChanged);
}

void Node::SetActive(bool active) {
    mActiveSelf_ = active;
    RefreshActive();
}

void Node::RefreshActive() {
    // A root has no parent and keeps its state. For other nodes, the active state is their own
    // switch combined with the parent's state, and nothing happens if that result already holds.
    if (!mParent_ || mActive_ == (mActiveSelf_ && !mDying_ && mParent_->mActive_)) return;

    // The whole tree changes before any hook runs, so that each hook sees a settled state.
    std::vector<Component*>& touched = Use<World>().activityScratch;
    // The scratch list is shared with nested calls made by hooks. If this call has filled 5
    // entries, a nested one starts at 5 and shrinks the list back to 5 when done. The loop goes by
    // index because such growth may move the storage.
    const size_t first = touched.size();
    SpreadActive(touched);
    for (size_t i = first; i < touched.size(); ++i) {
        Component& component = *touched[i];
        // Routines end before OnDisable runs; timers go on.
        if (!component.mRoutines_.empty() && !component.mNode_->mActive_) component.StopRoutines(false);
        component.RefreshRunning();
    }
    touched.resize(first);
}

// Flips the state rather than setting it, so it may only be called on a node whose state must
// change. A child that is switched off or dying is skipped with its whole subtree, as that is
// inactive before and after.
void Node::SpreadActive(std::vector<Component*>& touched) {
    mActive_ = !mActive_;
    // One at a time: most nodes have one or two, for which a range insertion is mostly the code that chooses how.
    for (Component* component : mComponents_) touched.push_back(component);
    for (Node* child = mFirstChild_; child; child = child->mNext_) {
        if (child->mActiveSelf_ && !child->mDying_) child->SpreadActive(touched);
    }
}

bool Node::IsTemplate() const {
    return IsWithin(Use<World>().TemplateRoot());
}

void Node::Destroy(float delaySeconds) {
    if (delaySeconds <= 0.f) {
        mDoomed_ = true;
        CountTreeChange();
    }
    Use<World>().DestroyLater(*this, delaySeconds);
}

void Node::DestroyNow() {
    Use<World>().Destroy(*this);
}

// Only the node that was destroyed carries the mark, so its descendants find it by asking upwards.
bool Node::IsDoomed() const {
    return mDoomed_ || (mParent_ && mParent_->IsDoomed());
}

void Node::KeepAcrossScenes() {
    MoveUnder(Use<World>().KeptRoot(), Keep::eWorld);
}

Handle<Node> Node::Parent() const {
    return mParent_ && !mParent_->IsRoot() ? mParent_ : nullptr;
}

void Node::SetParent(Handle<Node> parent, Keep keep) {
    MoveUnder(parent ? *parent : Use<World>().SceneRoot(), keep);
}

void Node::MoveUnder(Node& parent, Keep keep) {
    if (!IsAlive() || mDying_ || mParent_ == &parent) return;
    if (parent.IsWithin(*this)) throw std::invalid_argument(Path() + " cannot become a child of itself");

    Node& oldParent = *mParent_;
    // With equal matrices the local values already fit, and leaving them alone avoids rounding
    // drift.
    const bool compensate = keep == Keep::eWorld && oldParent.LocalToWorld() != parent.LocalToWorld();
    if (compensate) {
        // World values must be read while the node still hangs under its old parent.
        const Vec3 scale = WorldScale(), parentScale = parent.WorldScale();
        mLocalPosition_ = parent.ToLocal(Position());
        mLocalRotation_ = glm::inverse(parent.Rotation()) * Rotation();
        for (int axis = 0; axis < 3; ++axis) {
            // A world scale of 6 under a parent scale of 2 gives a local 3. Where the parent's
            // scale is 0 no local value could restore it, so the old one stays.
            if (parentScale[axis] != 0.f) mLocalScale_[axis] = scale[axis] / parentScale[axis];
        }
    }
    Unlink();
    Link(parent, nullptr);
    MarkMoved();

    RefreshActive();
    NotifyComponents(&Component::OnParentChanged);
    oldParent.NotifyComponents(&Component::OnChildrenChanged);
    parent.NotifyComponents(&Component::OnChildrenChanged);
}

// Puts the node in front of `before`, or last if that is null. Where there is no neighbour on a
// side, the parent's first or last pointer is set instead. The node must not be linked anywhere,
// as its old neighbours are not told.
void Node::Link(Node& parent, Node* before) {
    mParent_ = &parent;
    mNext_ = before;
    mPrevious_ = before ? before->mPrevious_ : parent.mLastChild_;
    (mPrevious_ ? mPrevious_->mNext_ : parent.mFirstChild_) = this;
    (mNext_ ? mNext_->mPrevious_ : parent.mLastChild_) = this;
    ++parent.mChildCount_;
    TreeEntries().Add();
}

void Node::Unlink() {
    (mPrevious_ ? mPrevious_->mNext_ : mParent_->mFirstChild_) = mNext_;
    (mNext_ ? mNext_->mPrevious_ : mParent_->mLastChild_) = mPrevious_;
    // The parent is still needed here, so the pointers are cleared last.
    --mParent_->mChildCount_;
    mParent_ = mPrevious_ = mNext_ = nullptr;
}

void Node::NotifyComponents(void (Component::*hook)()) {
    // By index: a hook may add or remove components.
    for (size_t i = 0; i < mComponents_.size(); ++i) {
        // A component that has not had OnCreate, such as one in a template, hears nothing.
        if (mComponents_[i]->mCreated_ && !mComponents_[i]->mDying_) mComponents_[i]->Call(hook);
    }
}

Handle<Node> Node::Child(int index) const {
    if (index < 0 || index >= mChildCount_) throw std::out_of_range(fmt::format("{} has no child {}", Path(), index));
    // Walks the list from the front, so visiting all children by index takes quadratic time;
    // Children or NextSibling does not.
    Node* child = mFirstChild_;
    while (index-- > 0) child = child->mNext_;
    return child;
}

std::vector<Handle<Node>> Node::Children() const {
    std::vector<Handle<Node>> children;
    children.reserve(mChildCount_);
    for (Node* child = mFirstChild_; child; child = child->mNext_) children.emplace_back(child);
    return children;
}

int Node::SiblingIndex() const {
    int index = 0;
    for (const Node* sibling = mPrevious_; sibling; sibling = sibling->mPrevious_) ++index;
    return index;
}

void Node::SetSiblingIndex(int index) {
    if (!mParent_) return;
    Node& parent = *mParent_;
    const Node* oldNext = mNext_;
    Unlink();
    // The index counts the siblings without this node, which is already unlinked. Of A, B, C,
    // moving A to 1 finds C in the remaining B, C and gives B, A, C; moving it to 2 is past their
    // end and puts it last.
    Link(parent, index < parent.mChildCount_ ? parent.Child(std::max(index, 0)).Get() : nullptr);
    // The same next sibling means the same place, so nobody is told.
    if (mNext_ != oldNext) parent.NotifyComponents(&Component::OnChildrenChanged);
}

bool Node::IsWithin(const Node& ancestor) const {
    return this == &ancestor || (mParent_ && mParent_->IsWithin(ancestor));
}

Handle<Node> Node::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    // Takes one step of the path and leaves the rest to the node reached: "../B/C" goes to the
    // parent, its first child named B, then C. A step that leads nowhere gives an empty handle.
    Node* next = name == "." ? const_cast<Node*>(this) : name == ".." ? Parent().Get() : ChildNamed(*this, name);
    return next && slash != std::string_view::npos ? next->Find(path.substr(slash + 1)) : next;
}

Handle<Node> Node::FindDescendant(std::string_view name) const {
    // Breadth first, so a match nearer to this node wins over a deeper one. The node itself is not
    // tested.
    for (std::deque<const Node*> parents{this}; !parents.empty(); parents.pop_front()) {
        for (Node* child = parents.front()->mFirstChild_; child; child = child->mNext_) {
            if (child->mName_ == name) return child;
            if (child->mFirstChild_) parents.push_back(child);
        }
    }
    return {};
}

Handle<Component> Node::AddComponent(std::string_view className) {
    const TypeInfo* type = TypeInfo::Find(className, typeid(Component));
    if (!type || !type->makeComponent) throw std::invalid_argument(fmt::format("there is no component {}", className));
    Component* component = type->makeComponent();
    // Taken first, as a hook that runs inside Adopt may destroy the component.
    const Handle<Component> handle = component;
    Adopt(*component);
    return handle;
}

// Owns the component from the call on, so it deletes it before throwing on a dead node.
void Node::Adopt(Component& component) {
    if (!IsAlive()) {
        delete &component;
        throw DeadHandleError();
    }
    component.mNode_ = this;
    mComponents_.push_back(&component);
    ++mComponentsVersion_;
    ComponentChanges().Add();
    TreeEntries().Add();
    // Views are bound before OnCreate, which may use them. A missing one is logged, and the
    // component still goes on.
    if (const std::string_view missing = ViewBinding::BindAll(component); !missing.empty()) {
        Log::Error("{} lacks the view {} of {}", Path(), missing, TypeName(typeid(component)));
    }
    if (IsTemplate()) return;
    // This order matters: RefreshRunning does not enable a component that is not yet created.
    component.Create();
    component.RefreshRunning();
}

bool Node::Send(std::string_view method, std::string_view argument) {
    bool received = false;
    for (const Handle<Component>& component : GetComponents<Component>()) {
        // The handle is tested because an earlier receiver may have destroyed this component. One
        // that receives the call does not keep it from the rest.
        if (component) received |= CallMethod(*component, method, argument);
    }
    return received;
}

}  // namespace engine
