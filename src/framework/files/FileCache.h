#pragma once

#include <string>
#include <string_view>

/// Small text files by name, in the folder "VELKFILES" of the data folder. Errors of the file system are thrown.
class FileCache {
public:
    /// Makes the folder if it is missing.
    static std::string getFullPath(std::string_view name);
    /// An empty name or text writes nothing, so a file cannot be emptied this way.
    static void SaveString(std::string_view name, std::string_view text);
    static std::string LoadString(std::string_view name, std::string_view defaultText = {});
};
