/*
 * Texts go through GZip's two layers and back: one pair of calls works on raw gzip bytes, the
 * other wraps them in Base64. Damaged input must throw and never yield a partial text.
 */
#include <doctest/doctest.h>

#include <stdexcept>

#include "game/session/GZip.h"

TEST_CASE("a text comes back from its gzip form unchanged, and an empty one stays empty") {
    std::string longText;
    for (int i = 0; i < 500; ++i) longText += "{\"level\":" + std::to_string(i) + "},";
    for (const std::string text : {"a", "Ünïcødé 飞机 ✈", longText.c_str()}) {
        const std::optional<std::string> packed = GZip::GZipCompressString(text);
        REQUIRE(packed);
        CHECK(GZip::GZipDecompressString(*packed) == text);
    }
    CHECK(GZip::GZipCompressString("") == std::string());
    CHECK(GZip::GZipDecompressString("").empty());
    // The gzip magic, so that the server can read it.
    CHECK(GZip::Compress("x").substr(0, 2) == "\x1f\x8b");
}

TEST_CASE("a gzip text that is corrupt, cut short or not Base64 is refused") {
    const std::string packed = GZip::Compress("a text long enough to be cut somewhere in its middle");
    // Half of the bytes lack the gzip trailer, so the stream has no proper end.
    CHECK_THROWS_AS(GZip::Decompress(packed.substr(0, packed.size() / 2)), std::runtime_error);
    std::string broken = packed;
    // Index 12 lies past the ten fixed header bytes, and XOR with a nonzero value is certain to
    // change the byte.
    broken[12] = static_cast<char>(broken[12] ^ 0x5A);
    CHECK_THROWS_AS(GZip::Decompress(broken), std::runtime_error);
    CHECK_THROWS_AS(GZip::GZipDecompressString("not base64!"), std::runtime_error);
}
