/*
 * Makes a uniquely named folder under the system's temporary one and deletes it on destruction.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "contrail-test-XXXXXX";
    // mkdtemp writes the name it chose over the Xs, so the pattern afterwards is the real path.
    if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
    mPath_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // A failed removal is ignored, not thrown from the destructor.
    std::filesystem::remove_all(mPath_, ignored);
}

std::filesystem::path TempFolder::Write(const std::filesystem::path& relative, std::string_view bytes) const {
    const std::filesystem::path file = mPath_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}
