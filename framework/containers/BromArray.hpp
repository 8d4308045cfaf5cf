#pragma once
// The second copy of the in-house fixed-size array and max-heap: the same behaviour as
// BromLib::ZennArray and BromLib::ZennHeap, except that the heap grows without a log line.
#include "framework/containers/FixedHeap.hpp"

namespace BromLib1 {

template <typename T>
class BromArray : public BromDetail::FixedArray<T> {
public:
    using BromDetail::FixedArray<T>::FixedArray;
};

// Growth notice of BromHeap: silent.
struct BromHeapQuietResize {
    static void OnResize() {}
};

template <typename T>
class BromHeap : public BromDetail::MaxHeap<T, BromArray<T>, BromHeapQuietResize> {
public:
    using BromDetail::MaxHeap<T, BromArray<T>, BromHeapQuietResize>::MaxHeap;
};

}  // namespace BromLib1
