#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

class EndOfStreamError : public std::runtime_error {
public:
    EndOfStreamError() : std::runtime_error("Unable to read beyond the end of the stream.") {}
};

/// Reads numbers and texts from bytes that outlive it. The readers with a J take the most significant byte first.
/// A number that reaches past the end does not fail: it has all its bits set.
class VelkBinaryReader {
public:
    explicit VelkBinaryReader(std::string_view bytes) : input(bytes) {}

    uint8_t ReadByte() { return static_cast<uint8_t>(ReadNumber(1, true)); }
    int16_t ReadJInt16() { return static_cast<int16_t>(ReadUJInt16()); }
    uint16_t ReadUJInt16() { return static_cast<uint16_t>(ReadNumber(2, true)); }
    int16_t ReadInt16() { return static_cast<int16_t>(ReadUInt16()); }
    uint16_t ReadUInt16() { return static_cast<uint16_t>(ReadNumber(2, false)); }
    int32_t ReadJInt32() { return static_cast<int32_t>(ReadUJInt32()); }
    uint32_t ReadUJInt32() { return ReadNumber(4, true); }
    int32_t ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }
    uint32_t ReadUInt32() { return ReadNumber(4, false); }

    /// Fills as much as the data allows. Throws EndOfStreamError when that is nothing, even for an empty block.
    void ReadBytes(std::span<uint8_t> block);
    /// These two throw EndOfStreamError unless all bytes are there.
    void ReadFully(std::span<uint8_t> buffer, size_t offset, size_t length);
    /// A byte count, then UTF-8. Throws std::length_error for a negative count.
    std::string ReadStringUTF();

    int64_t GetDataSize() const { return std::ssize(input); }
    /// Whether any read so far has wanted more than there was.
    bool HasReadPastEnd() const { return mReadPastEnd_; }

private:
    std::string_view Take(size_t count);
    std::string_view TakeAll(size_t count);
    uint32_t ReadNumber(size_t size, bool bigEndian);

    static constexpr size_t kShortTextBytes = 32;

    std::string_view input;
    /// Reused for every text that fits; a longer one takes a buffer of its own.
    std::array<uint8_t, kShortTextBytes> chars{};
    size_t mPosition_ = 0;
    bool mReadPastEnd_ = false;
};
