/*
 * Finds the program's own folder from its executable and the user's folders from the environment,
 * and tests by writing whether a folder can be used.
 */
#include "engine/platform/Folders.h"

#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/core/base/Files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path XdgFolder(const char* variable, const char* belowHome) {
    // A relative path in the variable is ignored, as the XDG rules ask, and the folder below HOME
    // is used instead.
    if (const char* chosen = std::getenv(variable); chosen && *chosen == '/') return chosen;
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw std::runtime_error(fmt::format("neither {} nor HOME is set", variable));
    return fs::path(home) / belowHome;
}

}  // namespace

fs::path InstallFolder() {
    // An executable at /opt/game/bin/game gives /opt/game.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path();
}

fs::path BuiltInAssetFolder() {
    return InstallFolder() / "assets";
}

fs::path UserDataFolder(std::string_view application) {
    return XdgFolder("XDG_DATA_HOME", ".local/share") / application;
}

fs::path UserStateFolder(std::string_view application) {
    return XdgFolder("XDG_STATE_HOME", ".local/state") / application;
}

void RequireWritableFolder(const fs::path& folder) {
    try {
        const fs::path probe = folder / ".probe";
        WriteFileAtomically(probe, {});
        // A failed removal throws std::filesystem::filesystem_error, which derives from
        // std::system_error and so reaches the handler below.
        fs::remove(probe);
    } catch (const std::system_error& error) {
        throw std::runtime_error(fmt::format("cannot write to {}: {}", folder.string(), error.code().message()));
    }
}

}  // namespace engine
