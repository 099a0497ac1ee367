#pragma once

#include <string>
#include <unordered_map>

#include "framework/prototypes/LoadedResource.h"
#include "framework/singletons/Service.h"

/// Holds built-in prefabs and assets by path, so that they stay loaded. Reach it through Service<ResourceCache>.
class ResourceCache final : public SceneComponentService<ResourceCache> {
public:
    /// Empty for a path that is missing, or that was first loaded as another kind.
    template <class T>
    Resource<T> Load(const std::string& path) {
        if (const auto found = _cache.find(path); found != _cache.end()) return found->second.As<T>();
        const LoadedResource loaded = LoadedResource::Load<T>(path);
        if (loaded) _cache.emplace(path, loaded);
        return loaded.As<T>();
    }
    void Unload(const std::string& path) {
        if (_cache.erase(path) > 0) Assets::ReleaseUnused();
    }

private:
    static constexpr size_t kInitialRoom = 512;

    void OnDestroyService() override { _cache.clear(); }

    std::unordered_map<std::string, LoadedResource> _cache{kInitialRoom};
};
