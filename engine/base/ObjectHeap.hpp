#pragma once
// ObjectHeap: where scene objects (game objects and their components) live. A busy frame reads a
// few fields of thousands of small objects; spread over the general heap's pages, those reads cost
// more in page-table walks than in the reads themselves. The heap hands out blocks of up to
// kMaxBlock bytes from 2 MB regions that the system is asked to back with large pages, one run of
// blocks per size (a multiple of 16 bytes), and keeps freed blocks for the next object of their
// size. Larger blocks, and every block in builds checked by AddressSanitizer (so that its checks of
// freed memory keep working), come from the general heap.
//
// Blocks are 16-byte aligned; those of a size that is a multiple of 64 bytes are 64-byte aligned
// (Allocate with an alignment rounds the size up to it). Memory given to the heap stays with it
// for the life of the process.
#include <cstddef>

namespace engine {

class ObjectHeap {
public:
    static constexpr size_t kMaxBlock = 4096;       // larger blocks come from the general heap
    static constexpr size_t kMaxAlignment = 64;     // larger alignments come from the general heap
    static constexpr size_t kRegionSize = 2 << 20;  // bytes asked of the system at a time

    // A block of at least `size` bytes aligned to `alignment` (a power of two); throws
    // std::bad_alloc when the system has no memory left.
    static void* Allocate(size_t size, size_t alignment = 16);
    // Gives back a block from Allocate with the same size and alignment (null is ignored).
    static void Free(void* block, size_t size, size_t alignment = 16);

    // What the heap holds.
    struct Stats {
        size_t regions = 0;     // 2 MB regions taken from the system
        size_t liveBlocks = 0;  // blocks handed out and not given back (heap blocks only)
        size_t freeBlocks = 0;  // blocks kept for reuse
    };
    static Stats GetStats();
    // True when blocks of this size and alignment come from the heap's own regions (false in
    // AddressSanitizer builds).
    static bool Serves(size_t size, size_t alignment = 16);
};

}  // namespace engine
