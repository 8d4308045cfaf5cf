#include "engine/base/ObjectHeap.hpp"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define NIMBO_HEAP_GENERAL 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NIMBO_HEAP_GENERAL 1
#endif
#endif
#ifndef NIMBO_HEAP_GENERAL
#define NIMBO_HEAP_GENERAL 0
#endif

namespace engine {
namespace {

constexpr size_t kGranule = 16;
constexpr size_t kClasses = ObjectHeap::kMaxBlock / kGranule;
constexpr size_t kRunBytes = 32 << 10;  // a size's blocks are carved this many bytes at a time

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;  // blocks given back, newest first
    char* next = nullptr;       // the current run's next block
    char* end = nullptr;        // the current run's end
    size_t freeCount = 0;
};

struct Heap {
    std::mutex mutex;
    std::array<SizeClass, kClasses> classes{};
    char* regionNext = nullptr;  // the current region's unused part
    char* regionEnd = nullptr;
    size_t regions = 0;
    size_t live = 0;
};

// Never freed: objects held by other statics may go back to it at exit, in any order.
Heap& TheHeap() {
    static Heap* const heap = new Heap();
    return *heap;
}

size_t RoundUp(size_t n, size_t to) {
    return (n + to - 1) / to * to;
}

size_t BlockSize(size_t size, size_t alignment) {
    return RoundUp(size == 0 ? 1 : size, alignment > kGranule ? alignment : kGranule);
}

void* MapRegion() {
#if defined(__linux__)
    // Twice the size mapped, the aligned middle kept: a 2 MB-aligned region can be backed by
    // large pages.
    const size_t size = ObjectHeap::kRegionSize;
    void* raw = mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + size - 1) / size * size;
    if (aligned > start) munmap(raw, aligned - start);
    if (aligned + size < start + 2 * size)
        munmap(reinterpret_cast<void*>(aligned + size), start + size - aligned);
    void* region = reinterpret_cast<void*>(aligned);
#if defined(MADV_HUGEPAGE)
    // A hint: where the system has no large pages to give, the region is ordinary memory.
    madvise(region, size, MADV_HUGEPAGE);
#endif
    return region;
#else
    return std::aligned_alloc(ObjectHeap::kRegionSize, ObjectHeap::kRegionSize);
#endif
}

void TakeRegion(Heap& heap) {
    void* region = MapRegion();
    if (!region) throw std::bad_alloc();
    heap.regionNext = static_cast<char*>(region);
    heap.regionEnd = heap.regionNext + ObjectHeap::kRegionSize;
    ++heap.regions;
}

// A new run for blocks of `block` bytes; runs start 64-byte aligned, so every block of a size
// that is a multiple of 64 is too.
void TakeRun(Heap& heap, SizeClass& sc, size_t block) {
    const size_t bytes = RoundUp(block * 8 > kRunBytes ? block * 8 : kRunBytes, ObjectHeap::kMaxAlignment);
    if (static_cast<size_t>(heap.regionEnd - heap.regionNext) < bytes) TakeRegion(heap);
    sc.next = heap.regionNext;
    sc.end = sc.next + bytes / block * block;
    heap.regionNext += bytes;
}

void* General(size_t size, size_t alignment) {
    return alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__ ? ::operator new(size, std::align_val_t(alignment))
                                                        : ::operator new(size);
}

// The unsized forms: not every compiler has sized deallocation on by default.
void GeneralFree(void* block, size_t alignment) {
    if (alignment > __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
        ::operator delete(block, std::align_val_t(alignment));
    } else {
        ::operator delete(block);
    }
}

}  // namespace

bool ObjectHeap::Serves(size_t size, size_t alignment) {
    return !NIMBO_HEAP_GENERAL && alignment <= kMaxAlignment && BlockSize(size, alignment) <= kMaxBlock;
}

void* ObjectHeap::Allocate(size_t size, size_t alignment) {
    if (!Serves(size, alignment)) return General(size, alignment);
    const size_t block = BlockSize(size, alignment);
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> lock(heap.mutex);
    SizeClass& sc = heap.classes[block / kGranule - 1];
    void* result = sc.free;
    if (result) {
        sc.free = sc.free->next;
        --sc.freeCount;
    } else {
        if (sc.next == sc.end) TakeRun(heap, sc, block);  // may throw: nothing counted yet
        result = sc.next;
        sc.next += block;
    }
    ++heap.live;
    return result;
}

void ObjectHeap::Free(void* block, size_t size, size_t alignment) {
    if (!block) return;
    if (!Serves(size, alignment)) {
        GeneralFree(block, alignment);
        return;
    }
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> lock(heap.mutex);
    SizeClass& sc = heap.classes[BlockSize(size, alignment) / kGranule - 1];
    auto* f = static_cast<FreeBlock*>(block);
    f->next = sc.free;
    sc.free = f;
    ++sc.freeCount;
    --heap.live;
}

ObjectHeap::Stats ObjectHeap::GetStats() {
    Heap& heap = TheHeap();
    std::lock_guard<std::mutex> lock(heap.mutex);
    Stats s;
    s.regions = heap.regions;
    s.liveBlocks = heap.live;
    for (const SizeClass& sc : heap.classes)
        s.freeBlocks += sc.freeCount;
    return s;
}

}  // namespace engine
