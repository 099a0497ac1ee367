#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The bytes of a regular file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);
/// Its first bytes, fewer if it is shorter, or nothing when it cannot be read.
std::optional<std::string> ReadFileStart(const std::filesystem::path& file, size_t bytes);

/// Writes beside the file, flushes and renames, so that a kill at any instant leaves the old bytes or the new ones.
/// Makes missing folders. Only the owner can read the file. Throws std::system_error.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace engine
