#pragma once

#include <string>
#include <typeinfo>

#include "framework/collections/FastStack.h"
#include "framework/pools/PoolObject.h"

/// A pool of its own for the copies of one prefab, apart from PoolManager. It lives in the scene and ends with it.
class PoolContainer final : public Component {
public:
    /// Idle copies go under `itemsRoot`, or under the container. `type` is the IPoolObject that the prefab is expected
    /// to have. Empty for an empty path, and, with a warning, for a type that is not registered as an IPoolObject.
    static Handle<PoolContainer> CreatePool(std::string path, Handle<Node> itemsRoot = {},
                                            const std::type_info* type = nullptr);
    template <class T>
    static Handle<PoolContainer> CreatePool(std::string path, Handle<Node> itemsRoot = {}) {
        return CreatePool(std::move(path), itemsRoot, &typeid(T));
    }

    /// False, with a warning, when the prefab is missing or has another IPoolObject than the expected one.
    bool LoadTemplate();
    /// An inactive copy, or an empty handle when the prefab cannot be loaded.
    Handle<IPoolObject> Get(bool& isNew);
    Handle<IPoolObject> Get();
    void Recycle(Handle<IPoolObject> object, bool checkForDoubleRecycle = true);

private:
    friend Reflect<PoolContainer>;

    static constexpr int kInitialRoom = 32;

    Handle<IPoolObject> MakeCopy();

    std::string _templatePath = "UnknownTemplate";
    Handle<Node> _itemsRoot;
    FastStack<Handle<IPoolObject>> _store{kInitialRoom};
    Handle<Node> _cachedAsset;
    Vec3 _cachedScale{1.f};
    bool _needToAddPoolObject = false;
    const std::type_info* _overridedType = nullptr;
};
