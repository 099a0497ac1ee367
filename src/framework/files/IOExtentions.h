#pragma once

#include <filesystem>

/// Short forms for full paths. Errors of the file system are thrown.
class IOExtentions {
public:
    using Path = std::filesystem::path;

    static Path CreateDirIfNotExists(const Path& dirFullPath);
    static void DeleteDirIfExists(const Path& dirFullPath);
    /// Leaves an empty folder, also where there was none.
    static void EmptyDirIfExists(const Path& dirFullPath);
    /// Whether there was such a file.
    static bool DeleteFileIfExists(const Path& fileFullPath);
    static Path CombinePath(const Path& selfPath, const Path& toCombinePath) { return selfPath / toCombinePath; }
};
