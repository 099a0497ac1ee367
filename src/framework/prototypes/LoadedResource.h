#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/assets/Assets.h"
#include "framework/Prelude.h"

/// How something that was loaded is held: a prefab (T is Node) by handle, an asset by shared pointer.
template <class T>
using Resource = std::conditional_t<std::same_as<T, Node>, Handle<Node>, std::shared_ptr<T>>;

/// A prefab or an asset of any class, for registries that hold both.
class LoadedResource {
public:
    template <class T>
    static LoadedResource Load(std::string_view path, AssetScope scope = AssetScope::BuiltIn()) {
        LoadedResource loaded;
        if constexpr (std::same_as<T, Node>) {
            loaded.mPrefab_ = Assets::LoadPrefab(path, scope);
        } else {
            loaded.mAsset_ = Assets::Load<T>(path, scope);
        }
        return loaded;
    }

    explicit operator bool() const { return mPrefab_ || mAsset_; }

    /// Empty when it is of another kind.
    template <class T>
    Resource<T> As() const {
        if constexpr (std::same_as<T, Node>) {
            return mPrefab_;
        } else {
            return std::dynamic_pointer_cast<T>(mAsset_);
        }
    }

private:
    Handle<Node> mPrefab_;
    std::shared_ptr<Asset> mAsset_;
};
