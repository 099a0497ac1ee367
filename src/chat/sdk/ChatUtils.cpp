/*
 * Builds room ids, file digests and random ids, and reads the engine's clock for timestamps. The
 * functions are static and independent of one another; the only state kept between calls is a
 * random generator per thread.
 */
#include "chat/sdk/ChatUtils.h"

#include <openssl/evp.h>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/base/Format.h"
#include "engine/core/runtime/Engine.h"

namespace VelkChat {

// The order of the arguments does not matter: "b9" with "a1" and "a1" with "b9" both give "a1:b9",
// so either client works out the same room alone.
std::string ChatUtils::GenerateTopicId(std::string_view id1, std::string_view id2) {
    // Ordinal order compares bytes, so "B" comes before "a".
    return id1.compare(id2) <= 0 ? std::string(id1) + ":" + std::string(id2)
                                 : std::string(id2) + ":" + std::string(id1);
}

std::string ChatUtils::GetDataMD5(const std::filesystem::path& file) {
    // Binary mode keeps line breaks untranslated. A file that cannot be opened reads as empty text
    // and gets the digest of an empty file.
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream whole;
    whole << stream.rdbuf();
    std::string text = whole.str();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();

    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

std::string ChatUtils::UUID() {
    // Not the engine's seeded random: two players in one process must never draw the same ids.
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<uint64_t> draw;
    uint64_t high = draw(generator);
    uint64_t low = draw(generator);
    // Low bits 0xABCD become 0x4BCD, so the third group starts with 4; the next line makes the
    // fourth start with 8, 9, a or b.
    high = (high & ~0xF000ull) | 0x4000ull;                       // version 4
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 1
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                       low >> 48, low & 0xFFFFFFFFFFFFull);
}

int64_t ChatUtils::GetTimeStamp() {
    return engine::Engine::Current().GetClock().UtcMillis();
}

}  // namespace VelkChat
