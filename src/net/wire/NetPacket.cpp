/*
 * Converts between a frame's fields and its bytes: a body of 5 bytes with type 4 gets the header
 * 04 05 00 00.
 */
#include "net/wire/NetPacket.h"

#include <algorithm>

#include "net/wire/LittleEndian.h"

namespace QN::Core {

NetPacket NetPacket::Of(uint8_t type, std::string body) {
    return {type, static_cast<int32_t>(body.size()), std::move(body)};
}

bool NetPacket::ParseHeaderFromBuffer(std::span<const char> buffer) {
    const auto header = static_cast<int32_t>(wire::LoadWord(buffer));
    Type = static_cast<uint8_t>(header);
    // The shift keeps the sign, so a header with its top bit set gives a negative length, which
    // the range check refuses.
    Length = header >> 8;
    return Type >= TYPE_HEARTBEAT && Type <= TYPE_DATA && Length >= 0 && Length <= kMaxLength;
}

void NetPacket::WriteHeaderToBuffer(std::span<char> buffer) const {
    wire::StoreWord(static_cast<uint32_t>(Length) << 8 | Type, buffer);
}

void NetPacket::WritePacketToBuffer(std::span<char> buffer) const {
    WriteHeaderToBuffer(buffer);
    if (Length > 0) std::copy_n(Body.begin(), std::min<size_t>(Length, Body.size()), buffer.begin() + HEADER_SIZE);
}

}  // namespace QN::Core
