#include "engine/core/scene/ObjectHeap.h"

#include <sys/mman.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

namespace engine::ObjectHeap {
namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CONTRAIL_OBJECTS_ON_GENERAL_HEAP
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CONTRAIL_OBJECTS_ON_GENERAL_HEAP
#endif

/// Bytes. A huge page, so that one entry of the address cache covers a whole block.
constexpr size_t kBlockSize = size_t{2} << 20;
constexpr size_t kGrain = 16;
/// Objects of a cache line or more start on a line of their own, so that the few fields that a frame reads of each
/// cost as few lines as they can: a node's place and matrix, say, then take two lines rather than three.
constexpr size_t kCacheLine = 64;
/// Larger objects are few, and go to the general heap.
constexpr size_t kLargest = 4096;

struct FreePlace {
    FreePlace* next;
};

struct Heap {
    uint64_t allocations = 0;
    std::array<FreePlace*, kLargest / kGrain + 1> freed{};
    std::byte* next = nullptr;
    std::byte* end = nullptr;

    void* Take(size_t rounded) {
        // A fresh block begins on a line.
        const size_t misalignment = reinterpret_cast<uintptr_t>(next) % kCacheLine;
        const size_t padding = rounded >= kCacheLine && misalignment != 0 ? kCacheLine - misalignment : 0;
        if (static_cast<size_t>(end - next) < padding + rounded) {
            Grow();
        } else {
            next += padding;
        }
        return std::exchange(next, next + rounded);
    }

    // The rest of the old block is left unused: it is smaller than the largest object.
    void Grow() {
        next = spare ? std::exchange(spare, nullptr) : NewBlock();
        end = next + kBlockSize;
    }

    static std::byte* NewBlock() {
        void* block = std::aligned_alloc(kBlockSize, kBlockSize);
        if (!block) throw std::bad_alloc();
        madvise(block, kBlockSize, MADV_HUGEPAGE);
        return static_cast<std::byte*>(block);
    }

    /// Made and touched ahead, for the next Grow.
    std::byte* spare = nullptr;
};

/// Never destroyed, as objects in static variables may outlive any other static.
Heap& TheHeap() {
    static auto* const heap = new Heap;
    return *heap;
}

/// Lines for the large, so that a freed place keeps its alignment for the next of its size.
[[maybe_unused]] size_t Rounded(size_t size) {
    const size_t grain = size >= kCacheLine ? kCacheLine : kGrain;
    return (size + grain - 1) / grain * grain;
}

}  // namespace

void* Allocate(size_t size) {
    Heap& heap = TheHeap();
    ++heap.allocations;
#ifndef CONTRAIL_OBJECTS_ON_GENERAL_HEAP
    if (size <= kLargest) {
        const size_t rounded = Rounded(size);
        FreePlace*& freed = heap.freed[rounded / kGrain];
        if (freed) return std::exchange(freed, freed->next);
        return heap.Take(rounded);
    }
#endif
    return ::operator new(size);
}

void Free(void* memory, size_t size) noexcept {
    if (!memory) return;
#ifndef CONTRAIL_OBJECTS_ON_GENERAL_HEAP
    if (size <= kLargest) {
        FreePlace*& freed = TheHeap().freed[Rounded(size) / kGrain];
        freed = new (memory) FreePlace{freed};
        return;
    }
#endif
    ::operator delete(memory, size);
}

uint64_t Allocations() {
    return TheHeap().allocations;
}

void ReadySpareBlock() {
#ifndef CONTRAIL_OBJECTS_ON_GENERAL_HEAP
    Heap& heap = TheHeap();
    if (heap.spare) return;
    heap.spare = Heap::NewBlock();
    // A page at a time, in case the system gives no huge page.
    constexpr size_t kPage = 4096;
    for (size_t at = 0; at < kBlockSize; at += kPage) static_cast<volatile std::byte*>(heap.spare)[at] = std::byte{0};
#endif
}

const void* SpareBlock() {
    return TheHeap().spare;
}

}  // namespace engine::ObjectHeap
