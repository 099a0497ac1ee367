#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

/// Stands in for a kill in the middle of one of the game's file writes. While armed, it counts the steps by which a
/// write puts its files in place on the game's data folder: a finished file renamed over its place, a copy linked or
/// removed. At the chosen step it keeps the folder as it is at that instant, and a file that the step would rename
/// into place is cut short at a random length, as a kill while it was still being written would leave it. The
/// server's store is not kept: the kill leaves it as it finds it.
namespace mid_write {

using Files = std::map<std::filesystem::path, std::string>;

struct Instant {
    /// The game's files, by full path, the server's store left out.
    Files files;
    /// The step that the kill came before, as "rename FROM TO", paths relative to the folder.
    std::string step;
};

/// The `step`-th step from now, 0 being the next one; the seed cuts the file.
void Arm(const std::filesystem::path& dataFolder, int step, uint64_t seed);
/// The folder as the armed step found it, once it has come. Disarms.
std::optional<Instant> Take();
void Disarm();

/// The game's files in the folder as they are now, the server's store left out: a kill now would leave them so.
Files Read(const std::filesystem::path& dataFolder);

/// Replaces the game's files among those that a kill leaves with the instant's, and keeps the server's store.
void LeaveInstead(const Instant& instant, const std::filesystem::path& dataFolder, Files& left);

}  // namespace mid_write
