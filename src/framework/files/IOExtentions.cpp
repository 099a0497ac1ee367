/*
 * Thin wrappers over std::filesystem in which a missing target, or a folder that is already there,
 * counts as normal and not as an error.
 */
#include "framework/files/IOExtentions.h"

namespace fs = std::filesystem;

fs::path IOExtentions::CreateDirIfNotExists(const Path& dirFullPath) {
    fs::create_directories(dirFullPath);
    return dirFullPath;
}

void IOExtentions::DeleteDirIfExists(const Path& dirFullPath) {
    if (fs::is_directory(dirFullPath)) fs::remove_all(dirFullPath);
}

void IOExtentions::EmptyDirIfExists(const Path& dirFullPath) {
    DeleteDirIfExists(dirFullPath);
    CreateDirIfNotExists(dirFullPath);
}

bool IOExtentions::DeleteFileIfExists(const Path& fileFullPath) {
    // The type is tested first, since fs::remove would also take an empty folder.
    return fs::is_regular_file(fileFullPath) && fs::remove(fileFullPath);
}
