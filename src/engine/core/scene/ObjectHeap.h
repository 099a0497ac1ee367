#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

/// Where nodes and components live: side by side in large blocks, which the system is asked to back with huge pages.
/// Thousands of bullets are each a node and a few components, read every frame in the order in which they were last
/// fired, which is no order in memory. Spread over the general heap among strings and lists, and over ordinary pages,
/// each such read also misses the address cache once there are more bullets than it covers. Main thread only, as
/// objects are; a freed place is reused by the next object of its size, and the blocks stay until the process ends.
namespace ObjectHeap {

void* Allocate(size_t size);
/// The size given to Allocate.
void Free(void* memory, size_t size) noexcept;
/// Objects made so far, reused places included: making one is work that steady play should not do.
uint64_t Allocations();
/// Makes the next block now, with its memory already taken from the system, unless one is waiting: the frame that
/// fills the current block then goes on into it at no cost, where the first touch of a fresh huge page can take
/// milliseconds. For a moment that is slow anyway, such as a stage's opening.
void ReadySpareBlock();
/// The block made ahead, or null.
const void* SpareBlock();

}  // namespace ObjectHeap
}  // namespace engine
