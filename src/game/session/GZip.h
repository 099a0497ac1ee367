#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Texts as a gzip stream in Base64, as the server keeps the uploaded archive.
class GZip {
public:
    /// Empty stays empty; nothing when the stream cannot be made.
    static std::optional<std::string> GZipCompressString(std::string_view text);
    /// Empty stays empty. Throws std::runtime_error for text that is not Base64 or not a gzip stream.
    static std::string GZipDecompressString(std::string_view base64);

    /// Throws std::runtime_error when the stream cannot be made.
    static std::string Compress(std::string_view bytes);
    /// Throws std::runtime_error for a stream that is corrupt or cut short.
    static std::string Decompress(std::string_view bytes);
};
