/*
 * Packs named files into one compressed string and takes them out again. Pack throws if zlib
 * fails, while Unpack gives null for bytes that do not fit the format. Unpack checks the magic,
 * lets Inflate restore the plain text, and then TakeText moves a view along it, name and content
 * in turn, until nothing is left.
 */
#include "engine/assets/Bundle.h"

#include <zlib.h>

#include <atomic>
#include <cstdint>
#include <stdexcept>

#include "engine/core/base/Files.h"
#include "engine/core/base/Strings.h"

// A bundle is kMagic, the unpacked size, and a zlib stream of (name, bytes) pairs. Each text has its length before it,
// and every number is four bytes, the lowest first.

namespace engine {
namespace {

constexpr std::string_view kMagic = "ContrailBundle1\n";
// 268,435,456 bytes.
constexpr uint32_t kMaxUnpackedBytes = 256 << 20;
/// No deflate stream expands by more than this.
constexpr size_t kMaxExpansion = 1032;

void AppendNumber(std::string& out, size_t number) {
    // 300 becomes the bytes 44, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>(number >> shift);
}

std::optional<uint32_t> TakeNumber(std::string_view& in) {
    if (in.size() < 4) return std::nullopt;
    uint32_t number = 0;
    // Without the cast to uint8_t, a negative char such as 0xFF would fill all the higher bits
    // with ones.
    for (int i = 0; i < 4; ++i) number |= uint32_t{static_cast<uint8_t>(in[i])} << (8 * i);
    in.remove_prefix(4);
    return number;
}

std::optional<std::string_view> TakeText(std::string_view& in) {
    const std::optional<uint32_t> size = TakeNumber(in);
    if (!size || *size > in.size()) return std::nullopt;
    // A view into the caller's text, good only as long as that lives; Unpack copies it into its
    // files.
    const std::string_view text = in.substr(0, *size);
    in.remove_prefix(*size);
    return text;
}

std::optional<std::string> Inflate(std::string_view in) {
    const std::optional<uint32_t> size = TakeNumber(in);
    // The size comes from the file, so it is checked before that much memory is taken. Ten bytes
    // of stream can claim 10,320 at most.
    if (!size || *size > kMaxUnpackedBytes || *size > in.size() * kMaxExpansion) return std::nullopt;
    std::string plain(*size, '\0');
    // Goes in as the room there is and comes out as the bytes written, which must match the stated
    // size exactly.
    uLongf written = *size;
    const int result = uncompress(reinterpret_cast<Bytef*>(plain.data()), &written,
                                  reinterpret_cast<const Bytef*>(in.data()), in.size());
    if (result != Z_OK || written != *size) return std::nullopt;
    return plain;
}

}  // namespace

Bundle::Bundle(Files files) : mFiles_(std::move(files)) {
    static std::atomic<int> lastId = 0;
    // Counts from 1, and is atomic so that bundles made on different threads still get different
    // ids.
    mId_ = ++lastId;
}

std::string Bundle::Pack(const Files& files) {
    std::string plain;
    for (const auto& [name, bytes] : files) {
        AppendNumber(plain, name.size());
        plain += name;
        AppendNumber(plain, bytes.size());
        plain += bytes;
    }
    // Room for the worst case; compress sets it to the real size, and only that much is appended.
    uLongf size = compressBound(plain.size());
    std::string packed(size, '\0');
    if (compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(plain.data()),
                 plain.size()) != Z_OK) {
        throw std::runtime_error("a bundle could not be compressed");
    }
    std::string bundle(kMagic);
    AppendNumber(bundle, plain.size());
    return bundle.append(packed, 0, size);
}

std::shared_ptr<Bundle> Bundle::Unpack(std::string_view bytes) {
    const std::optional<std::string> plain =
        bytes.starts_with(kMagic) ? Inflate(bytes.substr(kMagic.size())) : std::nullopt;
    if (!plain) return nullptr;
    Files files;
    for (std::string_view rest = *plain; !rest.empty();) {
        const auto name = TakeText(rest);
        const auto content = TakeText(rest);
        if (!name || !content) return nullptr;
        files.emplace(*name, *content);
    }
    return std::shared_ptr<Bundle>(new Bundle(std::move(files)));
}

std::shared_ptr<Bundle> Bundle::Open(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = ReadFile(file);
    return bytes ? Unpack(*bytes) : nullptr;
}

std::optional<std::string> Bundle::FindPath(std::string_view name) const {
    // Compares the file name without folder, extension or case, and the first match wins: `menu`
    // finds `ui/Menu.xml` and gives `ui/Menu`.
    for (const auto& [fileName, bytes] : mFiles_) {
        std::filesystem::path path(fileName);
        if (ToLower(path.stem().string()) == ToLower(name)) return path.replace_extension().string();
    }
    return std::nullopt;
}

}  // namespace engine
