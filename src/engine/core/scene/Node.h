#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/base/Math.h"
#include "engine/core/scene/Component.h"
#include "engine/core/scene/Object.h"

namespace engine {

enum class Search { eActiveOnly, eIncludeInactive };
/// What stays the same when a node changes its parent.
enum class Keep { eWorld, eLocal };

/// A place in the scene tree: a name, a transform, children and components.
/// A template is a tree that belongs to no scene: it is never active, gets no hooks and exists to be instantiated.
class Node final : public Object {
public:
    static constexpr int kLayerCount = 32;

    /// An empty node under the parent, or at the top of the scene.
    static Handle<Node> Create(std::string name = {}, Handle<Node> parent = {});

    const std::string& Name() const { return mName_; }
    void SetName(std::string name) { mName_ = std::move(name); }
    /// The names from the top down, joined by "/".
    std::string Path() const;
    const std::string& Tag() const { return mTag_; }
    void SetTag(std::string tag) { mTag_ = std::move(tag); }
    int Layer() const { return mLayer_; }
    void SetLayer(int layer);

    bool IsActiveSelf() const { return mActiveSelf_; }
    /// Active itself, and so are all its ancestors.
    bool IsActive() const { return mActive_; }
    /// Deactivating also stops the routines of all components here and below.
    void SetActive(bool active);
    bool IsTemplate() const;

    /// Destroys the node and all below it at the end of the frame, or of the frame in which the game time has passed.
    void Destroy(float delaySeconds = 0.f);
    void DestroyNow();
    /// Moves the node to the top, where scene changes spare it.
    void KeepAcrossScenes();

    // The tree. A node at the top of a scene has no parent.

    Handle<Node> Parent() const;
    /// Appends the node to the parent's children; no parent means the top of the current scene.
    void SetParent(Handle<Node> parent, Keep keep = Keep::eWorld);
    int ChildCount() const { return mChildCount_; }
    /// Throws std::out_of_range.
    Handle<Node> Child(int index) const;
    /// A copy, so the tree may change while it is walked.
    std::vector<Handle<Node>> Children() const;
    /// For quick walks that run no game code.
    Node* FirstChild() const { return mFirstChild_; }
    Node* NextSibling() const { return mNext_; }
    int SiblingIndex() const;
    /// An index beyond the end means last.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
    /// True for the node itself too.
    bool IsWithin(const Node& ancestor) const;
    /// Follows child names joined by "/"; ".." is the parent and "." the node itself.
    Handle<Node> Find(std::string_view path) const;
    /// The shallowest node of that name below this one, active or not.
    Handle<Node> FindDescendant(std::string_view name) const;

    // The transform.

    Vec3 LocalPosition() const { return mLocalPosition_; }
    Quat LocalRotation() const { return mLocalRotation_; }
    Vec3 LocalEuler() const { return ToEuler(mLocalRotation_); }
    Vec3 LocalScale() const { return mLocalScale_; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalEuler(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalScale(Vec3 scale);

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 Euler() const { return ToEuler(Rotation()); }
    /// The product of the scales from here up; exact only while no turned node lies under an uneven scale.
    Vec3 WorldScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEuler(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 Forward() const { return Rotation() * kForward; }

    const Mat4& LocalToWorld() const {
        if (mMatrixStale_) RefreshMatrix();
        return mLocalToWorld_;
    }
    Vec3 ToWorld(Vec3 localPoint) const;
    /// An axis that is scaled to zero gives 0.
    Vec3 ToLocal(Vec3 worldPoint) const;
    /// Differs from its last value whenever the node or an ancestor has moved since; a cheap key for caches.
    uint32_t TransformVersion() const {
        if (mMatrixStale_) RefreshMatrix();
        return mTransformVersion_;
    }

    // Components. T may be a base class or an interface; the first match in the order of adding wins.

    /// The component's creation hook, and its enable hook if the node is active, run before this returns.
    template <std::derived_from<Component> T>
    Handle<T> AddComponent() {
        T* component = new T();
        const Handle<T> handle = component;
        Adopt(*component);
        return handle;
    }
    /// Throws std::invalid_argument for a name that is no registered component.
    Handle<Component> AddComponent(std::string_view className);
    template <class T>
    Handle<T> GetOrAddComponent() {
        const Handle<T> existing = GetComponent<T>();
        return existing ? existing : AddComponent<T>();
    }

    template <class T>
    Handle<T> GetComponent() const {
        return FindComponent<T>();
    }
    /// As GetComponent, but a plain pointer for use on the spot; the only form for an interface that is no Object.
    template <class T>
    T* FindComponent() const {
        for (Component* component : mComponents_) {
            if (T* match = dynamic_cast<T*>(component)) return match;
        }
        return nullptr;
    }
    template <class T>
    std::vector<Handle<T>> GetComponents() const {
        std::vector<Handle<T>> found;
        CollectOwn(found);
        return found;
    }
    /// Looks here first, then depth first. Nodes that are switched off below this one are left out unless asked for.
    template <class T>
    Handle<T> GetComponentInChildren(Search search = Search::eActiveOnly) const {
        Handle<T> found = GetComponent<T>();
        for (const Node* child = mFirstChild_; child && !found; child = child->mNext_) {
            if (child->IsSearched(search)) found = child->GetComponentInChildren<T>(search);
        }
        return found;
    }
    template <class T>
    std::vector<Handle<T>> GetComponentsInChildren(Search search = Search::eActiveOnly) const {
        std::vector<Handle<T>> found;
        CollectTree(found, search);
        return found;
    }
    /// Looks here first, then upwards.
    template <class T>
    Handle<T> GetComponentInParent() const {
        for (const Node* node = this; node; node = node->mParent_) {
            if (T* match = node->FindComponent<T>()) return match;
        }
        return {};
    }
    /// For quick walks that run no game code.
    const std::vector<Component*>& Components() const { return mComponents_; }
    /// Changes whenever a component joins or leaves, so that what is found among them can be kept.
    uint32_t ComponentsVersion() const { return mComponentsVersion_; }

    /// Calls the registered method of that name on every component here that has it; false when none has.
    bool Send(std::string_view method, std::string_view argument = {});

private:
    friend class Component;
    friend class World;
    friend class TreeBuilder;

    Node() = default;

    bool IsSearched(Search search) const { return mActiveSelf_ || search == Search::eIncludeInactive; }
    template <class T>
    void CollectOwn(std::vector<Handle<T>>& found) const {
        for (Component* component : mComponents_) {
            if (T* match = dynamic_cast<T*>(component)) found.push_back(match);
        }
    }
    template <class T>
    void CollectTree(std::vector<Handle<T>>& found, Search search) const {
        CollectOwn(found);
        for (const Node* child = mFirstChild_; child; child = child->mNext_) {
            if (child->IsSearched(search)) child->CollectTree(found, search);
        }
    }

    void Adopt(Component& component);
    void MoveUnder(Node& parent, Keep keep);
    void Link(Node& parent, Node* before);
    void Unlink();
    void RefreshActive();
    void SpreadActive(std::vector<Component*>& touched);
    void NotifyComponents(void (Component::*hook)());
    bool IsDoomed() const;
    bool IsRoot() const { return mIsRoot_; }
    void MarkMoved();
    void RefreshMatrix() const;

    Vec3 mLocalPosition_{0.f};
    Quat mLocalRotation_ = kNoRotation;
    Vec3 mLocalScale_{1.f};
    mutable Mat4 mLocalToWorld_{1.f};
    mutable uint32_t mTransformVersion_ = 0;
    mutable bool mMatrixStale_ = true;
    bool mActiveSelf_ = true;
    bool mActive_ = false;
    /// One of the hidden nodes under which the tops of the scene, the kept nodes and the templates hang.
    bool mIsRoot_ = false;
    bool mDoomed_ = false;
    bool mDying_ = false;
    int mLayer_ = 0;
    int mChildCount_ = 0;
    Node* mParent_ = nullptr;
    Node* mFirstChild_ = nullptr;
    Node* mLastChild_ = nullptr;
    Node* mPrevious_ = nullptr;
    Node* mNext_ = nullptr;
    std::vector<Component*> mComponents_;
    uint32_t mComponentsVersion_ = 0;
    std::string mName_;
    std::string mTag_;
};

/// Copies a template or a live tree, keeping its name and local placement; references inside the tree then point
/// into the copy. All creation hooks run, parents first, and then the enable hooks, before this returns.
Handle<Node> Instantiate(const Node& original, Handle<Node> parent = {});
/// The same, placed in the world before any hook runs.
Handle<Node> Instantiate(const Node& original, Vec3 position, Quat rotation, Handle<Node> parent = {});

template <class T>
Handle<T> Component::GetComponent() const {
    return GetNode().GetComponent<T>();
}
template <class T>
Handle<T> Component::GetComponentInChildren() const {
    return GetNode().GetComponentInChildren<T>();
}
template <class T>
Handle<T> Component::GetComponentInParent() const {
    return GetNode().GetComponentInParent<T>();
}

}  // namespace engine
