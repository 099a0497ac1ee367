#pragma once

#include <functional>
#include <string>
#include <string_view>

/// Files and folders by their path below the data folder. A missing source means that nothing happens, missing
/// folders above a destination are made, and errors of the file system are thrown.
class FileUtility {
public:
    using PathHandler = std::function<void(const std::string& path)>;

    /// The folder, "/", and the name without one leading "/".
    static std::string JoinPath(std::string_view folder, std::string_view name);
    static std::string GetFullPath(std::string_view path);

    static bool IsFileExists(std::string_view path);
    static bool IsFolderExists(std::string_view path);
    static void CreateFolder(std::string_view path);
    /// An existing file is left as it is.
    static void CreateFile(std::string_view path);
    /// Replaces the file in one step.
    static void Write(std::string_view path, std::string_view text);
    /// UTF-8, whatever encoding the file's byte-order mark names; empty for a missing file.
    static std::string Read(std::string_view path);
    static void CopyFile(std::string_view source, std::string_view destination);
    static void CopyFolder(std::string_view source, std::string_view destination);
    static void DeleteFile(std::string_view path);
    static void DeleteFolder(std::string_view path);

    // For authoring tools: these are relative to the working folder.

    static std::string GetFullAssetPath(std::string_view name);
    static std::string GetFullResourcePath(std::string_view name);
    /// Hands over every ".csv" file at any depth, in the order of their paths. False when the folder is missing.
    static bool WalkFolder(std::string_view folder, const PathHandler& handler, bool isResourcePath);
};
