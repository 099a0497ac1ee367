/*
 * Enciphers text as a ring of 32-bit words, each changed by its two neighbours, the key and a
 * running sum. Encrypting appends the length and runs the cycles forwards; decrypting runs them
 * backwards and uses the length to cut off the filling.
 */
#include "net/wire/Xxtea.h"

#include <vector>

#include "net/wire/LittleEndian.h"

namespace wire {
namespace {

using Words = std::vector<uint32_t>;

constexpr uint32_t kDelta = 0x9E3779B9;
constexpr size_t kKeyWords = 4;

Words ToWords(std::string_view bytes) {
    Words words;
    for (size_t at = 0; at < bytes.size(); at += kWordSize) words.push_back(LoadWord(bytes.substr(at)));
    return words;
}

std::string ToBytes(const Words& words) {
    std::string bytes(words.size() * kWordSize, '\0');
    for (size_t i = 0; i < words.size(); ++i) StoreWord(words[i], std::span(bytes).subspan(i * kWordSize));
    return bytes;
}

Words KeyWords(std::string_view key) {
    Words words = ToWords(key);
    words.resize(kKeyWords);
    return words;
}

// Short blocks get more cycles: 2 words take 32, and 53 or more take 6.
uint32_t CycleCount(const Words& block) {
    return static_cast<uint32_t>(6 + 52 / block.size());
}

/// What one cycle adds to a word, from its two neighbours in the ring.
uint32_t Mix(const Words& block, size_t index, uint32_t sum, const Words& key) {
    const uint32_t before = index == 0 ? block.back() : block[index - 1];
    const uint32_t after = index + 1 == block.size() ? block.front() : block[index + 1];
    const uint32_t keyWord = key[(index ^ (sum >> 2)) % kKeyWords];
    return (((before >> 5) ^ (after << 2)) + ((after >> 3) ^ (before << 4))) ^ ((sum ^ after) + (keyWord ^ before));
}

}  // namespace

std::string XxteaEncrypt(std::string_view plain, std::string_view key) {
    if (plain.empty()) return {};
    Words block = ToWords(plain);
    block.push_back(static_cast<uint32_t>(plain.size()));

    const Words keyWords = KeyWords(key);
    for (uint32_t cycle = 1; cycle <= CycleCount(block); ++cycle) {
        // Words change in place, so each one mixes in a neighbour already changed and one still to
        // come. Decrypting must undo cycles and words in exactly the reverse order to meet the
        // same neighbours.
        for (size_t i = 0; i < block.size(); ++i) block[i] += Mix(block, i, cycle * kDelta, keyWords);
    }
    return ToBytes(block);
}

std::optional<std::string> XxteaDecrypt(std::string_view cipher, std::string_view key) {
    if (cipher.empty()) return std::string();
    Words block = ToWords(cipher);
    // The smallest cipher text is one word of data and the length word.
    if (block.size() < 2) return std::nullopt;

    const Words keyWords = KeyWords(key);
    for (uint32_t cycle = CycleCount(block); cycle > 0; --cycle) {
        for (size_t i = block.size(); i-- > 0;) block[i] -= Mix(block, i, cycle * kDelta, keyWords);
    }

    const size_t length = block.back();
    const size_t room = (block.size() - 1) * kWordSize;
    // The length must end within the last data word. With 8 bytes of room, 5 to 8 pass; 4 would
    // have needed one word less, and 9 does not fit.
    if (length > room || length + kWordSize <= room) return std::nullopt;
    return ToBytes(block).substr(0, length);
}

}  // namespace wire
