#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

/// The folder that holds the running program's `bin` and `assets`.
std::filesystem::path InstallFolder();
std::filesystem::path BuiltInAssetFolder();

/// The user's XDG data and state folders for an application. They throw std::runtime_error when there is no home.
std::filesystem::path UserDataFolder(std::string_view application);
std::filesystem::path UserStateFolder(std::string_view application);

/// Makes the folder if need be. Throws std::runtime_error, with a line for the user, if files cannot be made in it.
void RequireWritableFolder(const std::filesystem::path& folder);

}  // namespace engine
