/*
 * Reads, writes, copies and deletes files by paths below the engine's data folder, which
 * GetFullPath puts in front. Reading also turns UTF-16 and UTF-32 text into UTF-8, going by the
 * byte-order mark. The asset functions stand apart: their paths begin at "Assets" and are relative
 * to the working directory. A missing source is passed over quietly, while other file system
 * failures are thrown.
 */
#include "framework/files/FileUtility.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/base/Files.h"
#include "engine/core/runtime/Engine.h"
#include "framework/Prelude.h"

namespace fs = std::filesystem;
using namespace std::string_view_literals;

namespace {

constexpr std::string_view kAssetFolder = "Assets";
constexpr std::string_view kResourceFolder = "Assets/Resources";

/// What follows the byte-order mark, which is one unit long.
template <class Unit>
std::string DecodeUnits(std::string_view bytes, std::endian order) {
    std::basic_string<Unit> units;
    // Starts behind the mark and drops an incomplete unit at the end: 7 bytes of UTF-16 are the
    // mark, two units and a spare byte.
    for (size_t start = sizeof(Unit); start + sizeof(Unit) <= bytes.size(); start += sizeof(Unit)) {
        uint32_t unit = 0;
        for (size_t i = 0; i < sizeof(Unit); ++i) {
            // Picks the most significant byte first. For the little-endian bytes 41 00 it reads
            // place 1, then place 0, which gives 0x0041.
            const size_t place = order == std::endian::big ? i : sizeof(Unit) - 1 - i;
            unit = unit << 8 | static_cast<uint8_t>(bytes[start + place]);
        }
        units.push_back(static_cast<Unit>(unit));
    }
    return ToUtf8(units);
}

std::string DecodeText(std::string bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return bytes.substr(3);
    // Must be tested before little-endian UTF-16, whose mark FF FE is also the start of this one.
    // The sv suffix keeps the zero bytes, at which a plain literal would end.
    if (bytes.starts_with("\xFF\xFE\0\0"sv)) return DecodeUnits<char32_t>(bytes, std::endian::little);
    if (bytes.starts_with("\0\0\xFE\xFF"sv)) return DecodeUnits<char32_t>(bytes, std::endian::big);
    if (bytes.starts_with("\xFF\xFE")) return DecodeUnits<char16_t>(bytes, std::endian::little);
    if (bytes.starts_with("\xFE\xFF")) return DecodeUnits<char16_t>(bytes, std::endian::big);
    return bytes;
}

std::vector<fs::path> EverythingBelow(const fs::path& folder) {
    std::vector<fs::path> paths(fs::recursive_directory_iterator(folder), {});
    // The iterator's order is unspecified. Sorting makes it repeatable, and puts a folder before
    // its contents.
    std::ranges::sort(paths);
    return paths;
}

void CopyReplacing(const fs::path& source, const fs::path& destination) {
    // copy_file fails when both paths are the same file, so that case ends here. Existence is
    // tested first, because equivalent may throw for a missing file.
    if (fs::exists(destination) && fs::equivalent(source, destination)) return;
    fs::create_directories(destination.parent_path());
    fs::copy_file(source, destination, fs::copy_options::overwrite_existing);
}

}  // namespace

std::string FileUtility::JoinPath(std::string_view folder, std::string_view name) {
    // Takes off one leading slash, so that "a" with "/b.txt" gives "a/b.txt" and not "a//b.txt".
    if (name.starts_with('/')) name.remove_prefix(1);
    return fmt::format("{}/{}", folder, name);
}

std::string FileUtility::GetFullPath(std::string_view path) {
    const std::string folder = Engine::Current().DataFolder().string();
    return path.empty() ? folder : JoinPath(folder, path);
}

bool FileUtility::IsFileExists(std::string_view path) {
    return !path.empty() && fs::is_regular_file(GetFullPath(path));
}

bool FileUtility::IsFolderExists(std::string_view path) {
    // GetFullPath takes an empty path for the data folder itself. Answering false here keeps
    // DeleteFolder from removing all of it when the path is empty.
    return !path.empty() && fs::is_directory(GetFullPath(path));
}

void FileUtility::CreateFolder(std::string_view path) {
    fs::create_directories(GetFullPath(path));
}

void FileUtility::CreateFile(std::string_view path) {
    if (!IsFileExists(path)) Write(path, {});
}

void FileUtility::Write(std::string_view path, std::string_view text) {
    WriteFileAtomically(GetFullPath(path), text);
}

std::string FileUtility::Read(std::string_view path) {
    if (!IsFileExists(path)) return {};
    const fs::path file = GetFullPath(path);
    std::optional<std::string> bytes = ReadFile(file);
    // The file was there a moment ago, so this is an error, unlike a missing file, which reads as
    // empty text.
    if (!bytes) throw fs::filesystem_error("cannot read", file, std::make_error_code(std::errc::io_error));
    return DecodeText(std::move(*bytes));
}

void FileUtility::CopyFile(std::string_view source, std::string_view destination) {
    if (IsFileExists(source)) CopyReplacing(GetFullPath(source), GetFullPath(destination));
}

void FileUtility::CopyFolder(std::string_view source, std::string_view destination) {
    if (!IsFolderExists(source)) return;
    const fs::path from = GetFullPath(source);
    const fs::path to = GetFullPath(destination);
    // Listed before anything is made, as the destination may lie inside the source.
    const std::vector<fs::path> paths = EverythingBelow(from);
    fs::create_directories(to);
    for (const fs::path& path : paths) {
        // For the source "a", the file "a/b/c.txt" has the relative path "b/c.txt", which is then
        // put below the destination.
        const fs::path copy = to / path.lexically_relative(from);
        if (fs::is_directory(path)) {
            // Folders are made for themselves and not just for their files, so empty ones are
            // copied too.
            fs::create_directories(copy);
        } else {
            CopyReplacing(path, copy);
        }
    }
}

void FileUtility::DeleteFile(std::string_view path) {
    if (IsFileExists(path)) fs::remove(GetFullPath(path));
}

void FileUtility::DeleteFolder(std::string_view path) {
    if (IsFolderExists(path)) fs::remove_all(GetFullPath(path));
}

std::string FileUtility::GetFullAssetPath(std::string_view name) {
    return JoinPath(kAssetFolder, name);
}

std::string FileUtility::GetFullResourcePath(std::string_view name) {
    return name.empty() ? std::string(kResourceFolder) : JoinPath(kResourceFolder, name);
}

bool FileUtility::WalkFolder(std::string_view folder, const PathHandler& handler, bool isResourcePath) {
    const fs::path root = isResourcePath ? GetFullResourcePath(folder) : GetFullAssetPath(folder);
    if (!fs::is_directory(root)) return false;
    // Without a handler, the call only tells whether the folder exists.
    if (!handler) return true;
    // The list is complete before the first call, so files that the handler adds are not visited.
    for (const fs::path& path : EverythingBelow(root)) {
        // The extension must match exactly, so "a.CSV" is passed over, as is a folder named
        // "a.csv".
        if (path.extension() == ".csv" && fs::is_regular_file(path)) handler(path.string());
    }
    return true;
}
