/*
 * Finds asset files in mounted bundles or the built-in folders and turns them into cached assets
 * and prefab templates. Each load takes the same path: Locate settles which file is meant,
 * LoadCached looks it up by bundle and name, and on a miss a loader reads the file and fills the
 * entry. XML passes through ParsedDocument and ExpandedDocument, so a file that many others
 * include is parsed once, until ReleaseUnused drops the documents. The caches, the mounted bundles
 * and the read listener all live in one AssetCache.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <map>
#include <ranges>
#include <set>
#include <thread>
#include <utility>

#include "engine/assets/Bundle.h"
#include "engine/assets/FileStart.h"
#include "engine/assets/Release.h"
#include "engine/core/base/Files.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Strings.h"
#include "engine/core/data/Includes.h"
#include "engine/core/data/TreeBuilder.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/runtime/MainThread.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kXml = ".xml";

/// A file that exists, and where.
struct Location {
    std::string name;
    /// Null for a built-in file.
    const Bundle* bundle = nullptr;
    fs::path builtInFile;

    // Bundle ids begin at 1, so 0 is free for built-in files. The same name in two bundles gives
    // two keys, and neither hides the other's cached asset.
    std::pair<int, std::string> Key() const { return {bundle ? bundle->Id() : 0, name}; }
    std::optional<std::string> Read() const {
        return bundle ? bundle->AllFiles().at(name) : engine::ReadFile(builtInFile);
    }
};

// Loads nest, and some keep references to entries while others are added. That works because a
// std::map does not move its entries when it grows; another container could break it.
struct AssetCache final : System {
    template <class T>
    using ByFile = std::map<std::pair<int, std::string>, T>;

    // In the order of mounting, the latest last.
    std::vector<std::shared_ptr<const Bundle>> mounted;
    // Only names that were found, so a file that is missing now can still be found later.
    std::map<std::string, fs::path, std::less<>> builtInFiles;
    ByFile<XmlElement> documents;
    ByFile<std::shared_ptr<Asset>> assets;
    ByFile<Handle<Node>> templates;
    std::function<void(std::string_view)> hearReads;
};

/// Asset paths come from tables and servers, so none may lead out of the asset folders.
bool StaysInside(const fs::path& name) {
    // An absolute name would replace the folder in `folder / name`. Any `..` piece is refused,
    // even in `a/../b`, which would stay inside.
    return name.is_relative() && std::ranges::find(name, "..") == name.end();
}

std::optional<Location> LocateBuiltIn(std::string name) {
    auto& known = Use<AssetCache>().builtInFiles;
    // A known name skips the check below, as it passed that before it was recorded.
    if (const auto found = known.find(name); found != known.end()) return Location{name, nullptr, found->second};
    if (!StaysInside(name)) return std::nullopt;
    for (const fs::path& folder : Engine::Current().Options().assetFolders) {
        // With an error code, a look that fails counts as no file here instead of throwing.
        std::error_code error;
        if (fs::is_regular_file(folder / name, error)) return Location{name, nullptr, known[name] = folder / name};
    }
    return std::nullopt;
}

std::optional<Location> Locate(std::string_view path, std::string_view extension, AssetScope scope) {
    std::string name = std::string(path).append(extension);
    if (scope.onlyBundle) {
        // A scope of one bundle has no fallback to the other bundles or the built-in files.
        return scope.onlyBundle->AllFiles().contains(name) ? std::optional(Location{name, scope.onlyBundle})
                                                           : std::nullopt;
    }
    if (!scope.onlyBuiltIn) {
        for (const auto& bundle : Use<AssetCache>().mounted | std::views::reverse) {
            if (bundle->AllFiles().contains(name)) return Location{name, bundle.get()};
        }
    }
    return LocateBuiltIn(std::move(name));
}

// The listener hears the name before the read, so it hears of failed reads too. LoadCached catches
// the exception and logs it with the file's name.
std::string ReadOrThrow(const Location& location) {
    if (const auto& heard = Use<AssetCache>().hearReads) heard(location.name);
    std::optional<std::string> bytes = location.Read();
    if (!bytes) throw std::runtime_error("it cannot be read");
    return std::move(*bytes);
}

/// The start of a built-in file, and the way to the rest; a bundle's file is in memory already, and whole.
FileStart ReadStart(const Location& location, size_t bytes) {
    if (location.bundle) return {location.name, ReadOrThrow(location), {}};
    if (const auto& heard = Use<AssetCache>().hearReads) heard(location.name);
    std::optional<std::string> start = engine::ReadFileStart(location.builtInFile, bytes);
    if (!start) throw std::runtime_error("it cannot be read");
    // The function holds its own copy of the path, as it may be called after the location is gone.
    return {location.name, std::move(*start), [file = location.builtInFile] { return engine::ReadFile(file); }};
}

const XmlElement& ParsedDocument(const Location& location) {
    auto& documents = Use<AssetCache>().documents;
    if (const auto found = documents.find(location.Key()); found != documents.end()) return found->second;
    // The right side of an assignment runs first, so a parse that throws leaves no empty document
    // in the cache.
    return documents[location.Key()] = XmlElement::Parse(ReadOrThrow(location), location.name);
}

/// Nothing for a partial file, which only exists to be included.
std::optional<XmlElement> ExpandedDocument(const Location& location) {
    const XmlElement& document = ParsedDocument(location);
    if (document.Optional("partial") == "true") return std::nullopt;
    return ExpandIncludes(document, [&](std::string_view path) -> const XmlElement* {
        std::optional<Location> included;
        // A bundle's file looks for its includes in its own bundle first, so that a bundle mounted
        // later does not replace them. What is not there is looked up in the usual order.
        if (location.bundle) included = Locate(path, kXml, AssetScope::In(*location.bundle));
        if (!included) included = Locate(path, kXml, {});
        return included ? &ParsedDocument(*included) : nullptr;
    });
}

/// Gives what is cached for the file, or else what `load` puts into the cache; null if that throws.
template <class Value, class Load>
Value LoadCached(AssetCache::ByFile<Value>& cache, const std::optional<Location>& location, Load load) {
    if (!location) return {};
    // An entry can be null, as after a file of the wrong kind, and then counts as a miss: the next
    // load tries again.
    if (const auto found = cache.find(location->Key()); found != cache.end() && found->second) return found->second;
    try {
        // The loader writes straight into the cache, so a nested load of the same file can find
        // what is there before this one is finished.
        load(*location, cache[location->Key()]);
        return cache[location->Key()];
    } catch (const ContentError& error) {
        // The message may name the file already; if not, it is added, as it may come from an
        // included file or a nested step that does not know it.
        Log::Error(Contains(error.what(), location->name) ? error.what()
                                                          : fmt::format("{} (in {})", error.what(), location->name));
    } catch (const std::exception& error) {
        Log::Error("{}: {}", location->name, error.what());
    }
    // Takes out a half-read asset too, so the next load starts afresh.
    cache.erase(location->Key());
    return {};
}

std::function<void(Node& top)>& PrefabFinish() {
    // Made at the first call, so it does not depend on the order in which globals are set up.
    static std::function<void(Node & top)> finish;
    return finish;
}

}  // namespace

void Assets::FinishPrefabsWith(std::function<void(Node& top)> finish) {
    PrefabFinish() = std::move(finish);
}

Handle<Node> Assets::LoadPrefab(std::string_view path, AssetScope scope) {
    const auto load = [&](const Location& location, Handle<Node>& cached) {
        std::optional<XmlElement> root = ExpandedDocument(location);
        if (!root || root->name != "Node") return;
        // A prefab without a name is called after its file: `enemies/Tank` gives `Tank`. The
        // file's own root is asked, not the expanded one, so a name that an include brings in does
        // not count.
        if (!ParsedDocument(location).Find("name")) root->Set({"name", fs::path(path).filename(), root->where});
        TreeBuilder::BuildTemplate(*root, [&](Node& top) { cached = top; });
        if (cached && PrefabFinish()) PrefabFinish()(*cached);
    };
    return LoadCached(Use<AssetCache>().templates, Locate(path, kXml, scope), load);
}

std::shared_ptr<Asset> Assets::LoadData(std::string_view path, AssetScope scope) {
    const auto load = [&](const Location& location, std::shared_ptr<Asset>& cached) {
        const std::optional<XmlElement> root = ExpandedDocument(location);
        if (!root || root->name == "Node") return;
        const TypeInfo* type = TypeInfo::Find(root->name, typeid(Asset));
        if (!type || !type->makeShared) root->Refuse(fmt::format("there is no kind of asset {}", root->name));

        // Cached before its fields are read, so that assets and prefabs can refer to each other.
        const std::shared_ptr<void> whole = type->makeShared();
        // Shares ownership of the whole object but points to its Asset base, which may lie at
        // another address. The fields are read through the whole object's pointer, as they belong
        // to the full type.
        cached = {whole, static_cast<Asset*>(type->CastTo(typeid(Asset), whole.get()))};
        cached->SetPath(std::string(path));
        FieldReader().ReadFields(*type, whole.get(), *root);
        // Comes last, so it sees every field. If it throws, LoadCached takes the asset out again.
        cached->OnLoaded();
    };
    return LoadCached(Use<AssetCache>().assets, Locate(path, kXml, scope), load);
}

// The extension is part of the cached name, so one path with two extensions gives two assets.
std::shared_ptr<Asset> Assets::LoadFile(std::string_view path, std::string_view extension, Decoder decode,
                                        AssetScope scope) {
    const auto load = [&](const Location& location, std::shared_ptr<Asset>& cached) {
        cached = decode({location.name, ReadOrThrow(location)});
        if (cached) cached->SetPath(std::string(path));
    };
    return LoadCached(Use<AssetCache>().assets, Locate(path, extension, scope), load);
}

// Works as LoadFile does, but a built-in file is read only up to `headBytes`. Both use the same
// cache and keys, so whichever loads a file first decides what both give.
std::shared_ptr<Asset> LoadFileStart(std::string_view path, std::string_view extension, size_t headBytes,
                                     StartDecoder decode, AssetScope scope) {
    const auto load = [&](const Location& location, std::shared_ptr<Asset>& cached) {
        cached = decode(ReadStart(location, headBytes));
        if (cached) cached->SetPath(std::string(path));
    };
    return LoadCached(Use<AssetCache>().assets, Locate(path, extension, scope), load);
}

std::vector<std::shared_ptr<Asset>> Assets::AllLoaded() {
    const auto assets = Use<AssetCache>().assets | std::views::values;
    return {assets.begin(), assets.end()};
}

void Assets::LoadPrefabAsync(const Object* owner, std::string path, std::function<void(Handle<Node>)> done) {
    Later(owner, [path = std::move(path), done = std::move(done)] { done(LoadPrefab(path)); });
}

Routine Assets::AwaitPrefab(const Object& owner, std::string path, Handle<Node>& out) {
    // The optional tells a load that is still to come from one that gave null, so a failure ends
    // the wait as well.
    const auto result = std::make_shared<std::optional<Handle<Node>>>();
    LoadPrefabAsync(&owner, std::move(path), [result](Handle<Node> prefab) { *result = prefab; });
    while (!result->has_value()) co_await NextFrame();
    if (const auto& prefab = *result) out = *prefab;
}

void Assets::Later(const Object* owner, std::function<void()> work) {
    // The id is kept and not the pointer, so an owner that is destroyed in the meantime is not
    // touched. Work without an owner runs in any case.
    const std::optional<ObjectId> ownerId = owner ? std::optional(owner->Id()) : std::nullopt;
    MainThread::Current()->Post([ownerId, work = std::move(work)] {
        if (!ownerId || ownerId->IsAlive()) work();
    });
}

std::optional<std::string> Assets::ReadFile(std::string_view fileName, AssetScope scope) {
    const std::optional<Location> location = Locate(fileName, {}, scope);
    return location ? location->Read() : std::nullopt;
}

std::vector<std::string> Assets::List(std::string_view folder, std::string_view extension) {
    // The slash keeps `ui` from matching `uikit/a.xml`. With `.xml`, `ui/menu/main.xml` is listed
    // as `ui/menu/main`.
    const std::string prefix = folder.empty() ? "" : std::string(folder) + '/';
    // A set both sorts the paths and lists one that is in several places once.
    std::set<std::string> paths;
    const auto consider = [&](const std::string& name) {
        if (name.starts_with(prefix) && name.ends_with(extension))
            paths.emplace(name, 0, name.size() - extension.size());
    };
    for (const auto& bundle : Use<AssetCache>().mounted) {
        for (const auto& [name, bytes] : bundle->AllFiles()) consider(name);
    }
    for (const fs::path& root : Engine::Current().Options().assetFolders) {
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder, error)) {
            if (entry.is_regular_file()) consider(entry.path().lexically_relative(root).string());
        }
    }
    return {paths.begin(), paths.end()};
}

void Assets::Mount(std::shared_ptr<const Bundle> bundle) {
    // Mounting a bundle again moves it to the end, where it is looked in first.
    Unmount(*bundle);
    Use<AssetCache>().mounted.push_back(std::move(bundle));
}

void Assets::Unmount(const Bundle& bundle) {
    std::erase_if(Use<AssetCache>().mounted, [id = bundle.Id()](const auto& mounted) { return mounted->Id() == id; });
}

void Assets::HearReads(std::function<void(std::string_view name)> heard) {
    Use<AssetCache>().hearReads = std::move(heard);
}

// Drops the parsed documents, then the assets that only the cache holds. Rounds repeat until one
// erases nothing: if only A and the cache hold B, its count falls from 2 to 1 when A goes.
void Assets::ReleaseUnused() {
    AssetCache& cache = Use<AssetCache>();
    // The files that a stage's opening read are thousands of small pieces, whose freeing would take the frame a
    // millisecond or two: they are let go on a thread of their own.
    if (!cache.documents.empty()) {
        // The exchange empties the cache at once, so later loads parse into a fresh map. The old
        // one is cleared in the body, while `held` still lives.
        std::thread([documents = std::exchange(cache.documents, {}), held = BackgroundWork()]() mutable {
            documents.clear();
        }).detach();
    }
    // Releasing one asset can leave another unused.
    while (std::erase_if(cache.assets, [](const auto& entry) { return entry.second.use_count() <= 1; }) > 0) {
    }
}

void ReleasePrefab(Handle<Node> prefab) {
    if (!prefab) return;
    auto& templates = Use<AssetCache>().templates;
    const auto held = std::ranges::find(templates, prefab, [](const auto& entry) { return entry.second; });
    // A node that is not a cached template is left alone.
    if (held == templates.end()) return;
    templates.erase(held);
    // A template gets no hooks, so no update of the frame is in the middle of it.
    prefab->DestroyNow();
}

void ForgetAsset(const Asset& asset) {
    // Those who hold the asset keep it; the next load makes a new one.
    std::erase_if(Use<AssetCache>().assets, [&](const auto& entry) { return entry.second.get() == &asset; });
}

}  // namespace engine
