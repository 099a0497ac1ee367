/*
 * Keeps named texts in one folder: InStore puts the folder before the name, and FileUtility does
 * the file work, including the decoding of a byte-order mark on loading.
 */
#include "framework/files/FileCache.h"

#include "framework/files/FileUtility.h"

namespace {

constexpr std::string_view kFolder = "VELKFILES";

std::string InStore(std::string_view name) {
    return FileUtility::JoinPath(kFolder, name);
}

}  // namespace

std::string FileCache::getFullPath(std::string_view name) {
    FileUtility::CreateFolder(kFolder);
    return FileUtility::GetFullPath(InStore(name));
}

void FileCache::SaveString(std::string_view name, std::string_view text) {
    if (!name.empty() && !text.empty()) FileUtility::Write(InStore(name), text);
}

std::string FileCache::LoadString(std::string_view name, std::string_view defaultText) {
    const std::string path = InStore(name);
    // The default stands in only for a missing file; an empty file gives an empty text.
    return FileUtility::IsFileExists(path) ? FileUtility::Read(path) : std::string(defaultText);
}
