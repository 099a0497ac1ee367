/*
 * Turns the three registration assets into lookup tables by name. Layers get an index and a
 * sorting layer, windows get either a template or a path to load one from, and the windows of
 * scenes are joined by scene and layer. The tables are filled once by the Load methods and only
 * read afterwards by the lookups here. A window's name normally stands in just one of the two
 * window tables, and LoadWindows sees to that, because FindWindowTemplate asks the paths first.
 */
#include "framework/windows/registration/WindowRegistry.h"

#include "framework/windows/registration/UI_LayerRegisterData.h"
#include "framework/windows/registration/UI_SceneRegisterData.h"
#include "framework/windows/registration/UI_WindowRegisterData.h"

// Call this once for an object. The Load methods add to what is there, so a second call would list
// each layer name twice and repeat the windows of each scene.
void WindowRegistry::InitWhenEngineInitialize() {
    LoadLayers();
    LoadWindows();
    LoadScenes();
    // The flag is static and so shared by all registries of the run. It says that the assets have
    // been gone through, not that they were found: a missing one only ends its own Load method.
    uiGlobleDataInitialized_ = true;
}

void WindowRegistry::LoadLayers() {
    const auto data = UI_LayerRegisterData::getData();
    if (!data) return Log::Error("UI层级数据加载失败");
    // `std::ssize` is signed, so the index compares with it as an int and can be stored as it is.
    // The position in the asset becomes the layer's index, the first layer having 0.
    for (int index = 0; index < std::ssize(data->dataList_); ++index) {
        const UI_LayerRegisterAtomData& layer = data->dataList_[index];
        uiLayerNameIndexDic_[layer.registName_] = index;
        uiLayerToSortingLayerDic_[layer.registName_] = layer.sortingLayer_;
        uiLayerNameList_.push_back(layer.registName_);
    }
    Log::Info("UI层级数据加载完毕");
}

// Folders come first and the list second, so that the list can override what the folders brought
// in.
void WindowRegistry::LoadWindows() {
    const auto data = UI_WindowRegisterData::getData();
    if (!data) return Log::Error("UI窗体数据加载失败");
    for (const std::string& folder : data->folders_) LoadWindowFolder(folder);
    // Clears the names of the list from the paths found in folders. Without this, a window with a
    // template would still be loaded from the folder's prefab, since FindWindowTemplate tries
    // paths before templates. It is a loop of its own because erasing inside the next one could
    // drop a path that an earlier entry of the same name had just set.
    for (const UI_WindowRegisterAtomData& window : data->dataList_) mTemplatePaths_.erase(window.registName_);
    for (const UI_WindowRegisterAtomData& window : data->dataList_) {
        // The template is tested first, so a path beside it is ignored. An entry with neither is
        // in no table: its name cannot be opened, even when a folder has a prefab of that name.
        if (window.windowTemplate_) {
            mTemplates_[window.registName_] = window.windowTemplate_;
        } else if (!window.windowResourcePath_.empty()) {
            mTemplatePaths_[window.registName_] = window.windowResourcePath_;
        }
    }
    Log::Info("UI窗体数据加载完毕");
}

void WindowRegistry::LoadWindowFolder(const std::string& folder) {
    for (const std::string& path : Assets::List(folder)) {
        // The name is what follows the last slash: "ui/shop/Gift" gives "Gift". Without a slash,
        // `rfind` returns npos, and adding 1 wraps it to 0, so the whole path is the name.
        // `try_emplace` keeps the first path when a name comes up again, in this folder or a later
        // one, so the order of `folders_` decides.
        const auto [entry, added] = mTemplatePaths_.try_emplace(path.substr(path.rfind('/') + 1), path);
        if (!added) Log::Error("The windows {} and {} have the same name", entry->second, path);
    }
}

void WindowRegistry::LoadScenes() {
    const auto data = UI_SceneRegisterData::getData();
    if (!data) return Log::Error("UI场景关联数据加载失败");
    // Entries of one scene are joined in the order of the asset. If a layer has A and B in the
    // first entry and C in the second, it ends up with A, B, C. A window named in both is kept
    // twice. A scene whose entries have no layers gets no place in the table.
    for (const UI_SceneRegisterAtomData& scene : data->dataList_) {
        for (const auto& [layer, windows] : scene.sceneLayerDic_) {
            std::vector<std::string>& merged = uiSceneLayerWindowDic_[scene.scenePath_][layer];
            merged.insert(merged.end(), windows.begin(), windows.end());
        }
    }
    Log::Info("UI场景关联数据加载完毕");
}

// Gives the prefab itself, not a copy of it. A path is loaded through Assets on each call, as the
// result is not kept here.
Handle<Node> WindowRegistry::FindWindowTemplate(const std::string& name) const {
    if (const std::string* path = mTemplatePaths_.TryGet(name)) {
        // When the prefab cannot be loaded, the search goes on to the templates instead of ending
        // with an empty handle.
        if (const Handle<Node> loaded = Assets::LoadPrefab(*path)) return loaded;
    }
    const Handle<Node>* direct = mTemplates_.TryGet(name);
    return direct ? *direct : nullptr;
}

// Lists names with a path first, then those with a template. Being listed does not mean that the
// prefab of a path can be loaded, as nothing is loaded here.
std::vector<std::string> WindowRegistry::GetRegisterWindowNames() const {
    std::vector<std::string> names;
    for (const auto& [name, path] : mTemplatePaths_) names.push_back(name);
    // A name can be in both tables when the list has one entry with a path and another with a
    // template; the check keeps it from being listed twice.
    for (const auto& [name, prefab] : mTemplates_)
        if (!mTemplatePaths_.TryGet(name)) names.push_back(name);
    return names;
}
