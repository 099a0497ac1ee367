/*
 * Finds scene nodes by name through two maps that mirror each other, name to node and node to
 * name, so both must change together. Prototype lookups go on to a manager that is fetched on
 * first use and then kept.
 */
#include "game/flow/registries/SceneRegistry.h"

#include "battle/bullets/hits/AttackerAndAttackable.h"
#include "framework/prototypes/GameProtoObjectsManager.h"

void SceneRegistry::RegisterGameObject(std::string name, Handle<Node> go) {
    if (!go) return;
    // Both old ties go before the new one is written. If A names one node and B another,
    // registering B's node as A drops the first node and the name B.
    UnregisterGameObject(GetRegisterGameObject(name));
    UnregisterGameObject(go);
    mRegisterSceneObjectSaverFinder_[go] = name;
    mRegisterSceneObjectSaver_[std::move(name)] = go;
}

void SceneRegistry::UnregisterGameObject(Handle<Node> go) {
    const auto named = mRegisterSceneObjectSaverFinder_.find(go);
    if (named == mRegisterSceneObjectSaverFinder_.end()) return;
    // The name is read from the second map's entry, so that entry has to be erased last.
    mRegisterSceneObjectSaver_.erase(named->second);
    mRegisterSceneObjectSaverFinder_.erase(named);
}

void SceneRegistry::ClearRegisterGameObject() {
    mRegisterSceneObjectSaver_.clear();
    mRegisterSceneObjectSaverFinder_.clear();
}

Handle<Node> SceneRegistry::GetRegisterGameObject(std::string_view name) const {
    const auto found = mRegisterSceneObjectSaver_.find(name);
    return found == mRegisterSceneObjectSaver_.end() ? nullptr : found->second;
}

Handle<Node> SceneRegistry::GetProtoTypeObject(std::string_view name) {
    return Prototypes().GetProtoObject(name);
}

Handle<Node> SceneRegistry::GetProtoTypeObject(int index) {
    return Prototypes().GetProtoObject(index);
}

void SceneRegistry::CreateDynamicAttacker(Node& manager) {
    mDynamicAAAObj_ = Node::Create("DynamicAttacker", manager)->AddComponent<AttackerAndAttackable>();
}

GameProtoObjectsManager& SceneRegistry::Prototypes() {
    if (!mGPOM_) mGPOM_ = GameProtoObjectsManager::GetInstance();
    return *mGPOM_;
}
