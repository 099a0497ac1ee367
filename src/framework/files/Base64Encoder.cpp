/*
 * Turns bytes into Base64 text and back with a chosen alphabet. Both directions shift their input
 * into a bit buffer and take units off its upper end, 6 bits when writing and 8 when reading. The
 * reader lets padding through like any other character, then trims the result to the size worked
 * out from the text.
 */
#include "framework/files/Base64Encoder.h"

#include "engine/core/base/Strings.h"

namespace {

constexpr int kByteBits = 8;
constexpr int kDigitBits = 6;
constexpr uint32_t kDigitMask = 0x3F;
/// Four digits hold three bytes.
constexpr size_t kGroupDigits = 4;
constexpr size_t kGroupBytes = 3;

size_t DecodedSize(std::string_view text) {
    const size_t last = text.size() - 1;
    // Relies on FromBase having turned away empty text and lengths such as 5. "TQ" has last = 1,
    // so 2 bytes are missing and 1 remains. "TQ==" has last = 3 and starts with 0 missing, which
    // the padding checks raise to 1 and then 2, so 1 remains again.
    size_t missing = kGroupBytes - last % kGroupDigits;
    if (text[last] == BaseEncoder::PaddingChar) missing = 1;
    if (text.size() > 2 && text[last - 1] == BaseEncoder::PaddingChar) missing = 2;
    return (last / kGroupDigits + 1) * kGroupBytes - missing;
}

}  // namespace

BaseEncoder::BaseEncoder(std::string characterSet, bool paddingEnabled)
    : CharacterSet(std::move(characterSet)), PaddingEnabled(paddingEnabled) {
    uint8_t value = 0;
    // Characters outside the alphabet keep the table's initial 0. An alphabet character above "z"
    // makes at() throw.
    for (const unsigned char digit : CharacterSet) Map.at(digit) = value++;
}

std::string BaseEncoder::ToBase(std::string_view bytes) const {
    std::string text;
    uint32_t bits = 0;
    int held = 0;
    for (const unsigned char byte : bytes) {
        bits = bits << kByteBits | byte;
        for (held += kByteBits; held >= kDigitBits; held -= kDigitBits) {
            text += CharacterSet[bits >> (held - kDigitBits) & kDigitMask];
        }
    }
    // The 2 or 4 bits left over are filled up with zeros. The byte "M", 01001101, first gives
    // 010011 (19, "T"); its last bits 01 become 010000 (16, "Q").
    if (held > 0) text += CharacterSet[bits << (kDigitBits - held) & kDigitMask];
    while (PaddingEnabled && text.size() % kGroupDigits != 0) text += PaddingChar;
    return text;
}

std::string BaseEncoder::FromBase(std::string_view text) const {
    if (text.empty()) return {};
    if (text.size() % kGroupDigits == 1) throw engine::FormatError("the Base64 text is cut off");
    std::string bytes;
    uint32_t bits = 0;
    int held = 0;
    for (const unsigned char digit : text) {
        if (digit >= Map.size()) throw engine::FormatError("the text is not Base64");
        bits = bits << kDigitBits | Map[digit];
        held += kDigitBits;
        // The first digit of a group gives only 6 bits; the second, third and fourth each complete
        // a byte.
        if (held < kByteBits) continue;
        held -= kByteBits;
        bytes += static_cast<char>(bits >> held);
    }
    // Cuts off the bytes that came from padding: "TQ==" is read as three, of which one stays.
    bytes.resize(DecodedSize(text));
    return bytes;
}

Base64Encoder::Base64Encoder(char plusChar, char slashChar, bool paddingEnabled)
    : BaseEncoder(std::string(CharacterSetBase) + plusChar + slashChar, paddingEnabled),
      PlusChar(plusChar),
      SlashChar(slashChar) {}

// FromBase ignores the padding setting, so these encoders read text with or without padding.
const Base64Encoder Base64Encoder::Default('+', '/', true);
const Base64Encoder Base64Encoder::DefaultNoPadding('+', '/', false);
const Base64Encoder Base64Encoder::UrlEncoding('-', '_', false);
const Base64Encoder Base64Encoder::XmlEncoding('_', ':', false);
const Base64Encoder Base64Encoder::RegExEncoding('!', '-', false);
const Base64Encoder Base64Encoder::FileEncoding('+', '-', false);
