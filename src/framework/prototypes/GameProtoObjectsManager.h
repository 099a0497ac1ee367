#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/base/TextMap.h"
#include "framework/prototypes/GameProtoObjectDatas.h"
#include "framework/prototypes/LoadedResource.h"
#include "framework/singletons/Singleton.h"

/// The prefabs, materials and video clips that code asks for by name or by index. Each is loaded on first use and
/// held until it is released. T is Node for a prefab, or else the asset's class.
class GameProtoObjectsManager final : public Singleton<GameProtoObjectsManager> {
public:
    static void InitWhenEngineStart();
    /// Reads the lists. Of two entries with one name the later wins; two with one index are an error.
    void InitWhenGameProtoObjectsRefresh();

    /// Empty for an unknown index or name, and, with a log line, when the entry cannot be loaded.
    template <class T = Node>
    Resource<T> GetProtoObject(int index) {
        Prototype* prototype = Find(index);
        if (!prototype) return {};
        if (!prototype->loaded) Keep(*prototype, LoadedResource::Load<T>(prototype->data.mPath_));
        return prototype->loaded.As<T>();
    }
    template <class T = Node>
    Resource<T> GetProtoObject(std::string_view name) {
        return GetProtoObject<T>(IndexOf(name));
    }

    bool IsProtoObjectLoaded(int index) const;
    bool IsProtoObjectLoaded(std::string_view name) const;
    void ReleaseProtoObject(int index);
    void ReleaseProtoObject(std::string_view name) { ReleaseProtoObject(IndexOf(name)); }
    /// With `systemGC`, the engine also lets go of every asset that nothing holds any longer.
    void ReleaseProtoObjectByGroup(std::string_view group, bool systemGC = false);
    /// Loads the group's prefabs now, so that their first use costs a frame nothing.
    void LoadProtoObjectByGroup(std::string_view group);
    /// The group's prefabs that are loaded.
    std::vector<Handle<Node>> LoadedPrefabsOf(std::string_view group) const;
    void ReleaseAll();

private:
    struct Prototype {
        GameProtoObjectData data;
        LoadedResource loaded;
    };

    static void Keep(Prototype& prototype, LoadedResource loaded);
    void Add(int index, const GameProtoObjectData& data);
    Prototype* Find(int index);
    /// Negative for an unknown name.
    int IndexOf(std::string_view name) const;

    /// In the order of their indices, for the walks through a group.
    std::map<int, Prototype> mPrototypes_;
    /// The same entries, for the searches by index: a kill or a hit asks for its effects and drops by index or name,
    /// and a tree of the prototypes would cost it a read out of the caches at each of its levels.
    std::unordered_map<int, Prototype*> mProtoObjecIntFinder_;
    TextMap<int> mNameToIndexDic_;
};
