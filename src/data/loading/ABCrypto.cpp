#include "data/loading/ABCrypto.h"

#include <random>

#include "engine/core/base/Files.h"

namespace {

constexpr unsigned kKeyCount = 128;

std::string ReadWhole(const ABCrypto::Path& file) {
    auto bytes = engine::ReadFile(file);
    if (!bytes) throw std::runtime_error("cannot read " + file.string());
    return std::move(*bytes);
}

std::string Xor(std::span<const std::byte> bytes, std::byte key) {
    std::string result;
    result.reserve(bytes.size());
    for (const std::byte byte : bytes) result += static_cast<char>(byte ^ key);
    return result;
}

}  // namespace

void ABCrypto::Encrypt(const Path& source, const Path& destination) {
    Encrypt(source, destination, std::random_device()() % kKeyCount);
}

void ABCrypto::Encrypt(const Path& source, const Path& destination, uint8_t key) {
    const std::string plain = ReadWhole(source);
    engine::WriteFileAtomically(destination,
                                static_cast<char>(key) + Xor(std::as_bytes(std::span(plain)), std::byte{key}));
}

void ABCrypto::Decrypt(const Path& source, const Path& destination) {
    engine::WriteFileAtomically(destination, Decrypt(source));
}

std::string ABCrypto::Decrypt(const Path& source) {
    const std::string scrambled = ReadWhole(source);
    return Decrypt(std::as_bytes(std::span(scrambled)));
}

std::string ABCrypto::Decrypt(std::span<const std::byte> bytes) {
    if (bytes.empty()) throw std::invalid_argument("a scrambled file starts with its key");
    return Xor(bytes.subspan(1), bytes.front());
}
