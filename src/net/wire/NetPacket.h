#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace QN::Core {

/// One frame of the game server's connection: `Length << 8 | Type` in four bytes, low byte first, then the body.
struct NetPacket {
    static constexpr uint8_t TYPE_HEARTBEAT = 1;
    static constexpr uint8_t TYPE_HANDSHAKE = 2;
    static constexpr uint8_t TYPE_HANDSHAKE_ACK = 3;
    static constexpr uint8_t TYPE_DATA = 4;
    static constexpr int32_t HEADER_SIZE = 4;
    static constexpr int32_t kMaxLength = 0xFFFFF;

    uint8_t Type = 0;
    /// -1 until it is known.
    int32_t Length = -1;
    std::string Body;

    static NetPacket Of(uint8_t type, std::string body = {});

    /// False for an unknown type or a length out of range; the fields are stored even then.
    bool ParseHeaderFromBuffer(std::span<const char> buffer);
    void WriteHeaderToBuffer(std::span<char> buffer) const;
    /// The buffer must have room for the header and the body.
    void WritePacketToBuffer(std::span<char> buffer) const;
    bool IsAccessLayerPacket() const { return Type >= TYPE_HEARTBEAT && Type <= TYPE_HANDSHAKE_ACK; }
};

}  // namespace QN::Core
