/*
 * Builds one table of prototypes from the main list and its topic lists, then loads and releases
 * their resources on request. The map owns the entries, the finder points into it, and the name
 * table leads to an index, so a request by name becomes one by index. A refresh must fill the map
 * and the finder together. Releasing empties an entry's resource but keeps the entry, so the next
 * request loads it again.
 */
#include "framework/prototypes/GameProtoObjectsManager.h"

#include <algorithm>

#include "engine/core/runtime/StartHook.h"

namespace {

// The main list comes first, which decides clashes: Add keeps the first entry for an index but the
// last one for a name.
std::vector<GameProtoObjectData> GatherEntries(const GameProtoObjectDatas& mainList) {
    std::vector<GameProtoObjectData> entries = mainList.mDatas_;
    for (const std::string& path : Assets::List(GameProtoObjectDatas::AssetPath())) {
        const auto list = Assets::Load<GameProtoObjectDatas>(path, AssetScope::BuiltIn());
        if (list) entries.insert(entries.end(), list->mDatas_.begin(), list->mDatas_.end());
    }
    return entries;
}

}  // namespace

void GameProtoObjectsManager::InitWhenEngineStart() {
    GetInstance()->InitWhenGameProtoObjectsRefresh();
}

void GameProtoObjectsManager::InitWhenGameProtoObjectsRefresh() {
    const auto mainList = GameProtoObjectDatas::getData();
    if (!mainList) return;
    const std::vector<GameProtoObjectData> entries = GatherEntries(*mainList);

    int nextIndex = mainList->mFirstFreeIndex_;
    // With a first free index of 100 and a highest stated index of 120, unnumbered entries start
    // at 121. An entry without an index counts as 0 here, so the numbering cannot start below
    // zero.
    for (const GameProtoObjectData& data : entries) nextIndex = std::max(nextIndex, data.mIndex_.value_or(-1) + 1);

    const std::map<int, Prototype> before = std::exchange(mPrototypes_, {});
    // The finder still points at the entries that moved into `before`. Its emplace does not
    // overwrite, so pointers left here would outlive them.
    mProtoObjecIntFinder_.clear();
    for (const GameProtoObjectData& data : entries) Add(data.mIndex_ ? *data.mIndex_ : nextIndex++, data);
    // Carries loaded resources over by index, so that a refresh does not drop them.
    for (const auto& [index, old] : before) {
        if (Prototype* prototype = Find(index)) prototype->loaded = old.loaded;
    }
}

void GameProtoObjectsManager::Add(int index, const GameProtoObjectData& data) {
    // try_emplace leaves an entry that is already there untouched, and the name of a rejected one
    // is not recorded. Map entries keep their address as others are added, so the finder can hold
    // pointers to them.
    const auto [entry, added] = mPrototypes_.try_emplace(index, Prototype{data});
    if (added) {
        mProtoObjecIntFinder_.emplace(index, &entry->second);
        mNameToIndexDic_[data.mName_] = index;
    } else {
        Log::Error("The prototypes {} and {} both have the index {}", entry->second.data.mName_, data.mName_, index);
    }
}

void GameProtoObjectsManager::Keep(Prototype& prototype, LoadedResource loaded) {
    // A failed load is stored as empty, so the next request tries again and logs again.
    if (!loaded) Log::Info("kpz============ GetProtoObject Failed : [{0}]", prototype.data.mName_);
    prototype.loaded = std::move(loaded);
}

GameProtoObjectsManager::Prototype* GameProtoObjectsManager::Find(int index) {
    const auto found = mProtoObjecIntFinder_.find(index);
    return found == mProtoObjecIntFinder_.end() ? nullptr : found->second;
}

int GameProtoObjectsManager::IndexOf(std::string_view name) const {
    const auto found = mNameToIndexDic_.find(name);
    return found == mNameToIndexDic_.end() ? -1 : found->second;
}

bool GameProtoObjectsManager::IsProtoObjectLoaded(int index) const {
    const auto found = mProtoObjecIntFinder_.find(index);
    return found != mProtoObjecIntFinder_.end() && found->second->loaded;
}

// Compares the names themselves, so unlike IndexOf it also sees an earlier entry whose name a
// later one took over.
bool GameProtoObjectsManager::IsProtoObjectLoaded(std::string_view name) const {
    return std::ranges::any_of(mPrototypes_ | std::views::values, [name](const Prototype& prototype) {
        return prototype.loaded && prototype.data.mName_ == name;
    });
}

void GameProtoObjectsManager::ReleaseProtoObject(int index) {
    if (Prototype* prototype = Find(index)) prototype->loaded = {};
}

void GameProtoObjectsManager::ReleaseProtoObjectByGroup(std::string_view group, bool systemGC) {
    for (auto& [index, prototype] : mPrototypes_) {
        if (prototype.data.mGroup_ == group) prototype.loaded = {};
    }
    // This has to follow the loop, as until then the entries themselves still hold their
    // resources.
    if (systemGC) Assets::ReleaseUnused();
}

void GameProtoObjectsManager::LoadProtoObjectByGroup(std::string_view group) {
    for (auto& [index, prototype] : mPrototypes_) {
        if (prototype.data.mGroup_ == group && !prototype.loaded) GetProtoObject(index);
    }
}

std::vector<Handle<Node>> GameProtoObjectsManager::LoadedPrefabsOf(std::string_view group) const {
    std::vector<Handle<Node>> prefabs;
    for (const auto& [index, prototype] : mPrototypes_) {
        if (prototype.data.mGroup_ != group) continue;
        if (const Handle<Node> prefab = prototype.loaded.As<Node>()) prefabs.push_back(prefab);
    }
    return prefabs;
}

void GameProtoObjectsManager::ReleaseAll() {
    for (auto& [index, prototype] : mPrototypes_) prototype.loaded = {};
}

REGISTER_START_HOOK(eAfterFirstScene, GameProtoObjectsManager::InitWhenEngineStart);
