#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Texts as a gzip stream in Base64, as the server keeps the uploaded archive.
class GZip {
public:
    /// Empty stays empty; nothing when the stream cannot be made.
    static std::optional<std::string> GZipCompressString(std::string_view text);
};
