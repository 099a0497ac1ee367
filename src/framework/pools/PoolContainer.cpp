/*
 * Keeps the idle copies of one prefab on a stack. CreatePool only records the path, the root and
 * the expected type; the first Get loads and checks the prefab through LoadTemplate. After that,
 * Get pops an idle copy or has MakeCopy build one tied to this container, and Recycle switches a
 * copy off and pushes it back. Switching a copy on is left to the caller.
 */
#include "framework/pools/PoolContainer.h"

#include "engine/core/data/Register.h"
#include "framework/helpers/Debug.h"

Handle<PoolContainer> PoolContainer::CreatePool(std::string path, Handle<Node> itemsRoot, const std::type_info* type) {
    if (path.empty()) return {};
    if (type) {
        const TypeInfo* registered = TypeInfo::Find(*type);
        if (!registered || !registered->DerivesFrom(typeid(IPoolObject))) {
            Debug::LogWarningFormat("Invalid IPoolObject type \"{0}\" for \"{1}\"", TypeName(*type), path);
            return {};
        }
    }
    const auto container = Node::Create()->AddComponent<PoolContainer>();
    container->_templatePath = std::move(path);
    container->_itemsRoot = itemsRoot;
    container->_overridedType = type;
    return container;
}

bool PoolContainer::LoadTemplate() {
    const Handle<Node> prefab = Assets::LoadPrefab(_templatePath, AssetScope::BuiltIn());
    if (!prefab) {
        Debug::LogWarning("Cant load asset " + _templatePath, GetNode());
        return false;
    }
    const IPoolObject* own = prefab->FindComponent<IPoolObject>();
    // Compares the exact class, so a prefab whose component derives from the expected type is
    // refused too.
    if (own && _overridedType && typeid(*own) != *_overridedType) {
        Debug::LogWarningFormat("\"{0}\" already contains another IPoolObject component", _templatePath);
        return false;
    }
    _needToAddPoolObject = !own;
    if (_needToAddPoolObject) _overridedType = &typeid(PoolObject);
    // Set only after the checks pass, so after a failure the next Get tries to load again.
    _cachedAsset = prefab;
    _cachedScale = prefab->LocalScale();
    _store.UseCastToObjectComparer(true);
    if (!_itemsRoot) _itemsRoot = GetNode();
    return true;
}

Handle<IPoolObject> PoolContainer::Get(bool& isNew) {
    // Stays true on failure as well, so the caller must test the handle and not this flag.
    isNew = true;
    if (!_cachedAsset && !LoadTemplate()) return {};
    while (_store.Count() > 0) {
        // An idle copy may have been destroyed with its parent, which leaves an empty handle on
        // the stack. Such entries are dropped until a living copy turns up.
        if (const Handle<IPoolObject> idle = _store.Pop()) {
            isNew = false;
            return idle;
        }
    }
    return MakeCopy();
}

Handle<IPoolObject> PoolContainer::Get() {
    bool isNew = false;
    return Get(isNew);
}

Handle<IPoolObject> PoolContainer::MakeCopy() {
    const Handle<Node> copy = Instantiate(*_cachedAsset);
    // Must come before the lookup below, which would otherwise find no IPoolObject on a prefab
    // that has none.
    if (_needToAddPoolObject) copy->AddComponent<PoolObject>();
    const auto object = copy->GetComponent<IPoolObject>();
    object->SetPoolContainer(this);
    if (const Handle<Node> node = object->PoolTransform()) {
        node->SetActive(false);
        node->SetParent(_itemsRoot, Keep::eLocal);
        // Puts back the prefab's own local scale, measured once when the template was loaded.
        node->SetLocalScale(_cachedScale);
    }
    return object;
}

void PoolContainer::Recycle(Handle<IPoolObject> object, bool checkForDoubleRecycle) {
    if (!object) return;
    if (const Handle<Node> node = object->PoolTransform()) {
        node->SetActive(false);
        if (node->Parent() != _itemsRoot) node->SetParent(_itemsRoot);
    }
    // Skipping the check saves the search through the stack, but then the caller must know that
    // the copy is not stored yet: pushed twice, it would be handed to two users.
    if (!checkForDoubleRecycle || !_store.Contains(object)) _store.Push(object);
}

REGISTER_CLASS(PoolContainer, Component, _templatePath, _itemsRoot);
