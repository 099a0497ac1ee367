#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/base/TextMap.h"
#include "game/Facets.h"

class AttackerAndAttackable;
class GameProtoObjectsManager;

/// A facet of GameManager: the objects that the parts of a battle find by name, and the prototypes that they copy.
class SceneRegistry : public ManagerFacet {
public:
    /// A name has one object and an object one name, so this ends what either was registered as before.
    void RegisterGameObject(std::string name, Handle<Node> go);
    void UnregisterGameObject(Handle<Node> go);
    void ClearRegisterGameObject();
    Handle<Node> GetRegisterGameObject(std::string_view name) const;
    template <class T>
    Handle<T> GetRegisterGameObject(std::string_view name) const {
        const Handle<Node> node = GetRegisterGameObject(name);
        return node ? node->GetComponent<T>() : nullptr;
    }

    /// Empty for a prototype that does not exist.
    Handle<Node> GetProtoTypeObject(std::string_view name);
    Handle<Node> GetProtoTypeObject(int index);
    /// Prototypes come from the content alone, so this always refuses.
    bool AddProtoTypeObject(std::string_view name, Handle<Node> prototype) { return false; }
    void ClearProtoTypeObject() { mProtoTypeObjectSaver_.clear(); }

    /// The attacker in whose name damage is dealt that no living object caused.
    Handle<AttackerAndAttackable> GetDynamicAttackerAndAttackable() const { return mDynamicAAAObj_; }

protected:
    void CreateDynamicAttacker(Node& manager);

private:
    GameProtoObjectsManager& Prototypes();

    /// Hashed rather than a tree: a kill searches it for the map that its explosion scrolls with, among others.
    TextMap<Handle<Node>> mRegisterSceneObjectSaver_;
    std::unordered_map<Handle<Node>, std::string> mRegisterSceneObjectSaverFinder_;
    Handle<GameProtoObjectsManager> mGPOM_;
    std::map<std::string, Handle<Node>> mProtoTypeObjectSaver_;
    Handle<AttackerAndAttackable> mDynamicAAAObj_;
};
