/*
 * Reads files whole or in part, reporting failure as an empty optional, and replaces files through
 * a temporary draft, reporting failure by exception.
 */
#include "engine/core/base/Files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        // A write may take only some of the bytes or be interrupted by a signal; the loop goes on
        // with what is left.
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    std::string bytes(size, '\0');
    // A file that has shrunk since its size was taken fails the read and gives nothing, not a
    // padded string.
    if (!std::ifstream(file, std::ios::binary).read(bytes.data(), std::ssize(bytes))) return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadFileStart(const std::filesystem::path& file, size_t bytes) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::string start(bytes, '\0');
    stream.read(start.data(), std::ssize(start));
    // Reaching the end early sets the fail bit but not the bad bit, so a short file still counts
    // as read.
    if (stream.bad()) return std::nullopt;
    start.resize(static_cast<size_t>(stream.gcount()));
    return start;
}

void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    // The draft lies in the target's folder because rename replaces a file atomically only within
    // one file system.
    std::string draft = file.string() + ".XXXXXX";
    const int descriptor = mkstemp(draft.data());
    if (descriptor < 0) throw std::system_error(errno, std::generic_category(), "cannot write " + file.string());

    // The flush must precede the rename, or a power cut could leave the new name on incomplete
    // data.
    const bool done = WriteAll(descriptor, bytes) && fsync(descriptor) == 0 && rename(draft.c_str(), file.c_str()) == 0;
    // Saved at once, since close and unlink may overwrite errno.
    const int reason = errno;
    close(descriptor);
    if (done) return;
    unlink(draft.c_str());
    throw std::system_error(reason, std::generic_category(), "cannot write " + file.string());
}

}  // namespace engine
