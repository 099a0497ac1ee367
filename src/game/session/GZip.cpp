/*
 * Turns text into a gzip stream wrapped in Base64 and back again. The string pair handles empty
 * text and the Base64 layer, then hands the raw bytes to the Compress and Decompress pair, which
 * drive zlib. Nothing is shared between calls, as each sets up and ends its own z_stream. Failures
 * travel as std::runtime_error; only the compressing string call turns them into an empty
 * optional.
 */
#include "game/session/GZip.h"

#include <zlib.h>

#include <stdexcept>

#include "net/wire/Base64.h"

namespace {

/// Window bits that ask zlib for a gzip header and trailer.
constexpr int kGzipWindowBits = 15 + 16;
// Only the size of one output step: a text of 2500 bytes comes out as 1024, 1024 and 452.
constexpr size_t kBlock = 1024;

// zlib's input pointer is not const by default, though deflate and inflate only read through it.
Bytef* In(std::string_view bytes) {
    return reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
}

}  // namespace

std::string GZip::Compress(std::string_view bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip: no compressor");
    // The single deflate call below must fit its whole output here, so the buffer starts at zlib's
    // upper bound and is trimmed to total_out afterwards.
    std::string packed(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32, '\0');
    stream.next_in = In(bytes);
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    // Ends the stream before the result is checked, so that the throw does not leak zlib's state.
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("gzip: the stream could not be finished");
    return packed;
}

std::string GZip::Decompress(std::string_view bytes) {
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) throw std::runtime_error("gzip: no decompressor");
    stream.next_in = In(bytes);
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string text;
    char block[kBlock];
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(block);
        stream.avail_out = kBlock;
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) break;
        text.append(block, kBlock - stream.avail_out);
        // All input is used and the block still has room, so no output is waiting and the stream
        // lacks its end. A full block instead goes round again, as zlib may hold more.
        if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) break;
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("gzip: the stream is corrupt or cut short");
    return text;
}

std::optional<std::string> GZip::GZipCompressString(std::string_view text) {
    if (text.empty()) return std::string();
    try {
        return wire::ToBase64(Compress(text));
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

std::string GZip::GZipDecompressString(std::string_view base64) {
    if (base64.empty()) return {};
    const std::optional<std::string> bytes = wire::FromBase64(base64);
    if (!bytes) throw std::runtime_error("gzip: the text is not Base64");
    return Decompress(*bytes);
}
