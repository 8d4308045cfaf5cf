#pragma once
// The in-house fixed-size array and the max-heap built on it (positions 1 .. n, see FixedHeap.hpp).
// The heap logs a line each time a push outgrows its storage and the storage doubles.
#include "engine/base/Log.hpp"
#include "framework/containers/FixedHeap.hpp"

namespace BromLib {

template <typename T>
class ZennArray : public BromDetail::FixedArray<T> {
public:
    using BromDetail::FixedArray<T>::FixedArray;
};

// Growth notice of ZennHeap: one info line per doubling.
struct ZennHeapResizeLog {
    static void OnResize() { engine::Log::Info("Size of storage array has been exceeded. Resizing."); }
};

template <typename T>
class ZennHeap : public BromDetail::MaxHeap<T, ZennArray<T>, ZennHeapResizeLog> {
public:
    using BromDetail::MaxHeap<T, ZennArray<T>, ZennHeapResizeLog>::MaxHeap;
};

}  // namespace BromLib
