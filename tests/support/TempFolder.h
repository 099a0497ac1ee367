#pragma once

#include <filesystem>
#include <string_view>

/// A new empty folder that is removed with all that it holds.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& Path() const { return mPath_; }
    /// Writes a file below the folder, making the folders between, and returns its path.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes) const;

private:
    std::filesystem::path mPath_;
};
