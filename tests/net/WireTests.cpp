/*
 * Holds the wire formats to fixed answers where the other side must agree byte for byte, and to
 * round trips where the output varies or only the way back matters. Damaged input has to come back
 * as an empty optional, a false or, for the RSA key, an exception.
 */
#include <doctest/doctest.h>

#include <nlohmann/json.hpp>

#include "net/wire/Aes.h"
#include "net/wire/Base64.h"
#include "net/wire/HandshakeSignature.h"
#include "net/wire/Md5.h"
#include "net/wire/NetPacket.h"
#include "net/wire/RsaKey.h"
#include "net/wire/Xxtea.h"

using namespace wire;
using namespace std::string_literals;

TEST_CASE("a frame header is accepted only with a known type and a length in range") {
    // The first byte is the type and the next three the length, lowest byte first: 04 FF FF 0F has
    // length 0x0FFFFF and passes, while 04 00 00 10 has 0x100000 and fails.
    const std::pair<std::string, bool> cases[] = {
        {"\x04\0\0\0"s, true},  {"\x04\xFF\xFF\x0F"s, true}, {"\x04\0\0\x10"s, false},     {"\0\0\0\0"s, false},
        {"\x05\0\0\0"s, false}, {"\x04\0\0\x80"s, false},    {"\x01\xFF\xFF\xFF"s, false},
    };
    for (const auto& [header, accepted] : cases) {
        CAPTURE(ToHex(header));
        CHECK(QN::Core::NetPacket().ParseHeaderFromBuffer(header) == accepted);
    }
    // Exactly the frame's size, 4 bytes of header and 3 of payload, so each '?' must be
    // overwritten.
    std::string bytes(7, '?');
    QN::Core::NetPacket::Of(4, "abc").WritePacketToBuffer(bytes);
    CHECK(ToHex(bytes) == "04030000616263");
}

TEST_CASE("XXTEA gives the known answers, and refuses what another key made") {
    const std::string key = "0123456789";
    // The output is whole 4-byte words, one more than the text fills: 3 bytes give 8, and the 21
    // below give 28.
    CHECK(ToHex(XxteaEncrypt("abc", key)) == "80284393e84a03cd");
    CHECK(ToHex(XxteaEncrypt("Contrail over the sea", key)) ==
          "cec447dd81609b6e4a71c6079adac5d26dc6f28520d6dfcc2dfaf280");
    // Key bytes after the sixteenth have no effect.
    CHECK(XxteaEncrypt("abc", "0123456789abcdefXYZ") == XxteaEncrypt("abc", "0123456789abcdef"));
    for (const size_t size : {0, 1, 3, 4, 5, 8, 1001}) {
        const std::string plain(size, '\xF1');
        CHECK(XxteaDecrypt(XxteaEncrypt(plain, key), key) == plain);
    }
    CHECK_FALSE(XxteaDecrypt(XxteaEncrypt("abc", key), "other"));
    CHECK_FALSE(XxteaDecrypt("\0\0\0"s, key));
}

TEST_CASE("the HTTP cipher gives the known answer, and nothing for damaged text") {
    const std::string key = "0123456789abcdef0123456789abcdef";
    const std::string iv = "1234567890123456";
    CHECK(AesEncryptToBase64("hello", key, iv) == "16bRBGIyUOUERhSQhieiSw==");
    // Line breaks inside the Base64 text are skipped.
    CHECK(AesDecryptFromBase64("16bRBGIyUOUE\nRhSQhieiSw==\r\n", key, iv) == "hello");
    CHECK(AesDecryptFromBase64(AesEncryptToBase64("", key, iv).value(), key, iv) == "");
    // Empty text is refused although an encrypted empty string opens, since that one still fills a
    // padded block. AAAA decodes to 3 bytes, less than a block of 16.
    for (const char* text : {"", "<html>", "AAAA", "AAAAAAAAAAAAAAAAAAAAAA=="})
        CHECK_FALSE(AesDecryptFromBase64(text, key, iv));
    for (const char* text : {"A", "A===", "====", "AA=A", "AA==AAAA"}) CHECK_FALSE(FromBase64(text));
    CHECK_FALSE(AesEncryptToBase64("hello", key + 'x', iv));
}

TEST_CASE("a key wrapped under the XML form of a public key is opened by the private one") {
    const RsaKey pair = RsaKey::Generate(1024);
    const RsaKey published = RsaKey::FromXml(pair.PublicXml());
    CHECK(pair.Decrypt(published.Encrypt("secret")) == "secret");
    // The padding is random, so wrapped keys can be compared only after decryption.
    CHECK(published.Encrypt("secret") != published.Encrypt("secret"));
    CHECK_THROWS(RsaKey::FromXml("<RSAKeyValue><Modulus>!</Modulus></RSAKeyValue>"));
}

TEST_CASE("a handshake's signature covers its sorted pairs, with those of the account among them") {
    // ordered_json keeps the order of insertion, so the sorting must come from the signing. A null
    // signs as an empty value, the pairs inside info join the others, and a handshake_type of 0 is
    // left out.
    nlohmann::ordered_json map{{"lang", nullptr}, {"handshake_type", 0}, {"vipTag", 2}, {"info", {{"name", "a"}}}};
    CHECK(SignHandshake(map) == ToBase64(Md5("lang=&name=a&vipTag=2")));
    map["handshake_type"] = 1;
    CHECK(SignHandshake(map) == ToBase64(Md5("handshake_type=1&lang=&name=a&vipTag=2")));
}
