/*
 * Puts its own rename, link and remove in front of the C library's, so that the program's file
 * steps can be observed just before they happen. Each wrapper hands its paths to Step and then
 * calls the real function, so the program itself runs on undisturbed. Step counts down on a probe
 * shared with Arm, Take and Disarm under one mutex, and at the chosen step copies the folder's
 * files into memory. A test arms the probe, lets the game write, takes the instant and lays it
 * over the files of a kill with LeaveInstead.
 */
#include "faults/MidWrite.h"

#include <dlfcn.h>

#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string_view>
#include <utility>

namespace mid_write {
namespace {

namespace fs = std::filesystem;

/// Where the server keeps its store, below the data folder.
constexpr std::string_view kServerFolder = "backend";

struct Probe {
    std::mutex mutex;
    bool armed = false;
    std::string folder;
    int stepsLeft = 0;
    std::mt19937_64 random;
    std::optional<Instant> taken;
};

// Built on first use, so a rename made while other static objects are still being set up already
// finds a working probe.
Probe& TheProbe() {
    static Probe probe;
    return probe;
}

// Compares the whole first component: "backend/a" matches, "backend2/a" does not.
bool IsServerFile(const fs::path& relative) {
    return !relative.empty() && *relative.begin() == kServerFolder;
}

// The extra one drops the slash: "/tmp/d/a.sav" under "/tmp/d" gives "a.sav". The minimum keeps
// substr from throwing on a path no longer than the folder.
std::string Relative(std::string_view path, std::string_view folder) {
    return std::string(path.substr(std::min(path.size(), folder.size() + 1)));
}

Files ReadFolder(const fs::path& folder) {
    Files files;
    std::error_code vanished;
    for (auto entry = fs::recursive_directory_iterator(folder, vanished); entry != fs::recursive_directory_iterator();
         entry.increment(vanished)) {
        if (vanished) break;
        if (IsServerFile(fs::relative(entry->path(), folder))) {
            entry.disable_recursion_pending();
            continue;
        }
        if (!entry->is_regular_file(vanished)) continue;
        std::ifstream in(entry->path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[entry->path()] = std::move(bytes).str();
    }
    return files;
}

/// Before each step that `from` names, and `to` if it has one.
void Step(std::string_view what, const char* from, const char* to) {
    Probe& probe = TheProbe();
    // Held while the folder is read, so another thread's step waits here until the copy is done.
    // The mutex is not recursive: nothing below may rename, link or remove.
    const std::scoped_lock lock(probe.mutex);
    if (!probe.armed || !from) return;
    const std::string_view source(from);
    // The added slash keeps a sibling such as "/tmp/d2/a" from passing for a file in "/tmp/d".
    if (!source.starts_with(probe.folder + "/")) return;
    const std::string relative = Relative(source, probe.folder);
    if (IsServerFile(relative)) return;
    // With 2 left, two steps pass and the third is taken. Steps outside the folder or in the
    // server's store have returned already and do not count.
    if (probe.stepsLeft-- > 0) return;
    probe.armed = false;
    Instant instant{ReadFolder(probe.folder), std::string(what) + " " + relative};
    if (to) {
        instant.step += " " + Relative(to, probe.folder);
        // A new file is written beside its place, under the place's name and a suffix of six letters, and then
        // renamed over it: the kill may have come while it was still being written.
        const std::string_view place(to);
        // For the place "a.sav" of 5 characters, "a.sav.Xy12Zw" has 12, with its dot at index 5.
        const bool isDraft = what == "rename" && source.size() == place.size() + 7 && source.starts_with(place) &&
                             source[place.size()] == '.';
        if (const auto draft = instant.files.find(source); isDraft && draft != instant.files.end()) {
            // The added one allows any length from nothing to the whole file, and avoids a
            // division by zero for an empty one.
            draft->second.resize(probe.random() % (draft->second.size() + 1));
        }
    }
    probe.taken = std::move(instant);
}

template <class Function>
Function* Real(const char* name) {
    // RTLD_NEXT skips the definitions below; a plain lookup could find the wrapper itself, which
    // would then call itself without end.
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

void Arm(const std::filesystem::path& dataFolder, int step, uint64_t seed) {
    Probe& probe = TheProbe();
    const std::scoped_lock lock(probe.mutex);
    probe.armed = true;
    probe.folder = dataFolder.string();
    probe.stepsLeft = step;
    probe.random.seed(seed);
    probe.taken.reset();
}

// Empty until the step has come, and the probe then stays armed, so a caller may ask again and
// again.
std::optional<Instant> Take() {
    Probe& probe = TheProbe();
    const std::scoped_lock lock(probe.mutex);
    std::optional<Instant> taken = std::exchange(probe.taken, std::nullopt);
    if (taken) probe.armed = false;
    return taken;
}

void Disarm() {
    Probe& probe = TheProbe();
    const std::scoped_lock lock(probe.mutex);
    probe.armed = false;
    probe.taken.reset();
}

Files Read(const std::filesystem::path& dataFolder) {
    return ReadFolder(dataFolder);
}

void LeaveInstead(const Instant& instant, const std::filesystem::path& dataFolder, Files& left) {
    // Erasing comes first because insert keeps an entry that already exists; it also drops files
    // made after the instant.
    std::erase_if(left, [&](const auto& file) { return !IsServerFile(fs::relative(file.first, dataFolder)); });
    left.insert(instant.files.begin(), instant.files.end());
}

}  // namespace mid_write

// The steps of every write in this program pass through here on their way to the C library.
extern "C" {

int rename(const char* from, const char* to) noexcept {
    static auto* const real = mid_write::Real<int(const char*, const char*)>("rename");
    mid_write::Step("rename", from, to);
    return real(from, to);
}

int link(const char* from, const char* to) noexcept {
    static auto* const real = mid_write::Real<int(const char*, const char*)>("link");
    mid_write::Step("link", from, to);
    return real(from, to);
}

int remove(const char* path) noexcept {
    static auto* const real = mid_write::Real<int(const char*)>("remove");
    mid_write::Step("remove", path, nullptr);
    return real(path);
}
}
