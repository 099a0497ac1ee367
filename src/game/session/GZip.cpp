#include "game/session/GZip.h"

#include <zlib.h>

#include "net/wire/Base64.h"

namespace {

/// Window bits that ask zlib for a gzip header and trailer.
constexpr int kGzipWindowBits = 15 + 16;

}  // namespace

std::optional<std::string> GZip::GZipCompressString(std::string_view text) {
    if (text.empty()) return std::string();
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    std::string packed(deflateBound(&stream, static_cast<uLong>(text.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) return std::nullopt;
    return wire::ToBase64(packed);
}
