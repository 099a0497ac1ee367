/*
 * Opens the shipped bundles listed in a manifest, one at a time, and then loads assets out of them
 * by bundle and asset name. LoadNow does the lookup for both the immediate and the delayed path.
 * The Loader pointer carries the asset's class, so the code here needs no templates, and the
 * header's wrappers turn the result back into T.
 */
#include "framework/prototypes/LocalAssetBundleManager.h"

#include "engine/assets/Bundle.h"

namespace {

constexpr std::string_view kManifestBundle = "Android";
constexpr std::string_view kManifestAsset = "AssetBundleManifest";

std::shared_ptr<const Bundle> OpenShipped(std::string_view name) {
    const std::optional<std::string> bytes = Assets::ReadFile(name, AssetScope::BuiltIn());
    return bytes ? Bundle::Unpack(*bytes) : nullptr;
}

std::vector<std::string> ShippedNames() {
    const auto bundle = OpenShipped(kManifestBundle);
    const auto manifest = bundle ? Assets::Load<BytesAsset>(kManifestAsset, AssetScope::In(*bundle)) : nullptr;
    if (manifest) return SplitWords(manifest->bytes, "\r\n");
    Log::Error("There is no manifest of the shipped bundles");
    return {};
}

}  // namespace

Routine LocalAssetBundleManager::LoadLocalAssetBundleAsync() {
    co_await NextFrame();
    for (const std::string& name : ShippedNames()) {
        // Running the routine again skips every name already entered, also those whose bundle
        // could not be opened.
        if (mAllLocalAssetBundleDic_.contains(name)) continue;
        co_await NextFrame();
        mAllLocalAssetBundleDic_[name] = OpenShipped(name);
    }
    co_await NextFrame();
}

LoadedResource LocalAssetBundleManager::LoadNow(const std::string& abPath, std::string_view assetName,
                                                Loader load) const {
    // A null pointer means an unlisted name, while a pointer to a null bundle means a listed one
    // that did not open.
    const auto* bundle = mAllLocalAssetBundleDic_.TryGet(abPath);
    if (!bundle) Log::Info("zqf===未找到本地AB加载数据[abPath = {}, assetName = {}]", abPath, assetName);
    if (!bundle || !*bundle) return {};
    // An asset name that the bundle cannot resolve is tried as a path itself.
    return load((*bundle)->FindPath(assetName).value_or(std::string(assetName)), AssetScope::In(**bundle));
}

// The strings are taken by value because the coroutine goes on after its caller's arguments are
// gone.
Routine LocalAssetBundleManager::LoadLater(std::string abPath, std::string assetName, Loader load, Receiver receive) {
    const std::string names = fmt::format("[abPath = {}, assetName = {}]", abPath, assetName);
    if (!mAllLocalAssetBundleDic_.contains(abPath)) {
        Log::Info("zqf===未找到本地AB异步加载数据{}", names);
        co_return;
    }
    co_await NextFrame();
    const bool unopened = !mAllLocalAssetBundleDic_.at(abPath);
    Log::Info("zqf===AB {} {}", names, ToText(unopened));
    if (!receive) co_return;

    bool failed = unopened;
    try {
        // An exception from the receiver is caught here as well and ends in the same log line as a
        // failed load.
        if (!unopened) receive(LoadNow(abPath, assetName, load));
    } catch (const std::exception&) {
        failed = true;
    }
    if (failed) Log::Info("zqf===未找到本地AB异步加载数据asset{}", names);
}
