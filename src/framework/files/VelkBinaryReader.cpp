/*
 * Decodes numbers and texts from a byte view by moving one cursor forward. Every read goes through
 * Take, which hands out what is left, and its callers differ in how they treat a short result:
 * numbers become all ones, ReadBytes accepts a part, and TakeAll throws. A short read still uses
 * up the remaining bytes.
 */
#include "framework/files/VelkBinaryReader.h"

#include <algorithm>
#include <vector>

#include "engine/core/base/Strings.h"

void VelkBinaryReader::ReadBytes(std::span<uint8_t> block) {
    const std::string_view bytes = Take(block.size());
    if (bytes.empty()) throw EndOfStreamError();
    std::ranges::copy(bytes, block.begin());
}

void VelkBinaryReader::ReadFully(std::span<uint8_t> buffer, size_t offset, size_t length) {
    // Compared by subtraction, because offset + length could wrap around.
    if (offset > buffer.size() || length > buffer.size() - offset) throw std::out_of_range("the buffer is too small");
    std::ranges::copy(TakeAll(length), buffer.begin() + offset);
}

std::string VelkBinaryReader::ReadStringUTF() {
    const int length = ReadJInt16();
    // A count cut off by the end of the data reads as 0xFFFF, which is -1, and so ends here too.
    if (length < 0) throw std::length_error("a text has a negative length");
    std::vector<uint8_t> longText;
    std::span<uint8_t> buffer(chars);
    if (static_cast<size_t>(length) > chars.size()) {
        longText.resize(length);
        buffer = longText;
    }
    ReadFully(buffer, 0, length);
    // The round trip replaces malformed bytes.
    const std::string_view text(reinterpret_cast<const char*>(buffer.data()), length);
    return engine::ToUtf8(engine::ToUtf32(text));
}

std::string_view VelkBinaryReader::Take(size_t count) {
    // The position never exceeds the size, so substr does not throw and only clips the count.
    const std::string_view bytes = input.substr(mPosition_, count);
    mPosition_ += bytes.size();
    mReadPastEnd_ |= bytes.size() < count;
    return bytes;
}

std::string_view VelkBinaryReader::TakeAll(size_t count) {
    const std::string_view bytes = Take(count);
    if (bytes.size() < count) throw EndOfStreamError();
    return bytes;
}

uint32_t VelkBinaryReader::ReadNumber(size_t size, bool bigEndian) {
    const std::string_view bytes = Take(size);
    if (bytes.size() < size) return UINT32_MAX;
    uint32_t value = 0;
    // Bytes 01 02 give 0x0102 with bigEndian and 0x0201 without. The cast keeps a char of 0x80 or
    // more from spreading its sign bit.
    for (size_t i = 0; i < size; ++i) value = value << 8 | static_cast<uint8_t>(bytes[bigEndian ? i : size - 1 - i]);
    return value;
}
