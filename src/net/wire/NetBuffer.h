#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace QN::Core {

/// Reused bytes, of which those from Offset up to Count are still to be received or sent. It only ever grows.
struct NetBuffer {
    static constexpr int32_t kFirstCapacity = 512;

    explicit NetBuffer(int32_t capacity = kFirstCapacity) : Buffer(std::max(capacity, 1)) {}

    int32_t Capcity() const { return static_cast<int32_t>(Buffer.size()); }
    bool ReachEnd() const { return Offset == Count; }
    std::span<char> Rest() { return std::span(Buffer).subspan(Offset, Count - Offset); }

    void Advance(int32_t bytes) { Offset += bytes; }
    void Reset() { Offset = 0; }
    /// Doubles until the size fits.
    void Enlarge(int32_t size) {
        size_t capacity = Buffer.size();
        while (static_cast<int64_t>(capacity) < size) capacity *= 2;
        Buffer.resize(capacity);
    }
    void BeginPiece(int32_t size) {
        Enlarge(size);
        Reset();
        Count = size;
    }

    std::vector<char> Buffer;
    int32_t Offset = 0;
    int32_t Count = 0;
};

}  // namespace QN::Core
