#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace VelkChat {

/// Small helpers of the chat library.
class ChatUtils {
public:
    /// The room of two clients: the ids in ordinal order, joined by ":".
    static std::string GenerateTopicId(std::string_view id1, std::string_view id2);
    /// The MD5 of the file's text without its trailing line breaks, as 32 lower-case hexadecimal digits.
    static std::string GetDataMD5(const std::filesystem::path& file);
    /// A fresh random id: 36 characters, lower-case hexadecimal digits in groups of 8-4-4-4-12.
    static std::string UUID();
    /// The device's UTC clock in milliseconds since 1970, not the server's clock.
    static int64_t GetTimeStamp();
};

}  // namespace VelkChat
