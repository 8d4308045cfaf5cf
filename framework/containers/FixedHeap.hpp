#pragma once
// The shared implementation of the library's fixed-size array and of the max-heap built on it.
// The named containers (BromLib::ZennArray/ZennHeap, BromLib1::BromArray/BromHeap) are thin
// classes over these templates and differ only in what the heap does when its storage grows.
//
// Heap layout: items occupy positions 1 .. mNumItems of the storage (position 0 is never used),
// highest-ranking item at position 1; a heap of capacity n has n + 1 places. Index errors are
// logged and the call does nothing (or reads the type's default).
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.hpp"

namespace BromDetail {

template <typename T>
class FixedArray {
public:
    explicit FixedArray(int size) : mSize(std::max(size, 0)), mArray(static_cast<size_t>(mSize)) {
        if (size < 0)
            engine::Log::Warning("FixedArray: negative size " + std::to_string(size) + " taken as 0");
    }

    int GetSize() const { return mSize; }

    // The element at index; the type's default when index is outside the storage.
    const T& operator[](int index) const {
        static const T kDefault{};
        if (index < 0 || index >= mSize) {
            engine::Log::Error("FixedArray: index " + std::to_string(index) + " outside 0.." +
                               std::to_string(mSize - 1));
            return kDefault;
        }
        return mArray[static_cast<size_t>(index)];
    }

    // New storage of size elements keeping the first min(size, old size) in order; the rest default.
    void Resize(int size) {
        if (size < 0) {
            engine::Log::Warning("FixedArray: Resize to negative size " + std::to_string(size) + " ignored");
            return;
        }
        mArray.resize(static_cast<size_t>(size));
        mSize = size;
    }

    // Elements from index to mSize - 2 move up one place (the last element is dropped) and data is
    // stored at index. The size does not change.
    void Insert(T data, int index) {
        if (index < 0 || index >= mSize) {
            engine::Log::Error("FixedArray: Insert at " + std::to_string(index) + " outside 0.." +
                               std::to_string(mSize - 1));
            return;
        }
        std::move_backward(mArray.begin() + index, mArray.end() - 1, mArray.end());
        mArray[static_cast<size_t>(index)] = std::move(data);
    }

    // Elements after index move down one place; the last place keeps its element. Nothing when
    // index is outside the storage. The size does not change.
    void Remove(int index) {
        if (index < 0 || index >= mSize) return;
        for (int i = index; i + 1 < mSize; ++i)
            mArray[static_cast<size_t>(i)] = mArray[static_cast<size_t>(i) + 1];
    }

protected:
    T& Slot(int index) { return mArray[static_cast<size_t>(index)]; }

    int mSize = 0;          // usable size, equal to the storage length
    std::vector<T> mArray;  // the storage
};

// A max-heap over ArrayBase (a FixedArray<T> descendant). ResizeNotice::OnResize() is called each
// time a push outgrows the storage, just before the storage doubles.
template <typename T, typename ArrayBase, typename ResizeNotice>
class MaxHeap : public ArrayBase {
public:
    // Greater than 0 when the first item ranks higher, 0 when equal, below 0 when lower.
    using Compare = std::function<int(const T&, const T&)>;

    explicit MaxHeap(int size) : ArrayBase(std::max(size, 0) + 1) {}
    MaxHeap(int size, Compare function)
        : ArrayBase(std::max(size, 0) + 1), useFunction(std::move(function)) {}

    void SetCompareFunction(Compare function) { useFunction = std::move(function); }

    // Number of items in the heap.
    int GetNumItems() const { return mNumItems; }

    // Shrinking below the item count drops the items that no longer fit.
    void Resize(int size) {
        ArrayBase::Resize(size);
        mNumItems = std::clamp(mNumItems, 0, std::max(this->mSize - 1, 0));
    }

    void Push(T data) {
        if (!useFunction)
            engine::Log::Warning("MaxHeap: push without a compare function; items keep push order");
        ++mNumItems;
        if (mNumItems >= this->mSize) {
            ResizeNotice::OnResize();
            Resize(std::max(this->mSize * 2, mNumItems + 1));
        }
        this->Slot(mNumItems) = std::move(data);
        WalkUp(mNumItems);
    }

    // The highest-ranking item. On an empty heap: what position 1 last held (the default if never used).
    T PeekTop() const { return 1 < this->mSize ? this->mArray[1] : T{}; }

    // Removes the highest-ranking item; nothing when empty.
    void Pop() {
        if (mNumItems <= 0) return;
        this->Slot(1) = this->Slot(mNumItems);
        WalkDown(1);
        --mNumItems;
    }

    // Moves the item at index up while it ranks strictly higher than its parent.
    void WalkUp(int index) {
        if (index < 1 || index >= this->mSize) return;
        T item = std::move(this->Slot(index));
        while (index > 1 && Rank(item, this->Slot(index / 2)) >= 1) {
            this->Slot(index) = std::move(this->Slot(index / 2));
            index /= 2;
        }
        this->Slot(index) = std::move(item);
    }

    // Moves the item at index down within positions 1 .. mNumItems - 1 (place mNumItems is the one
    // being vacated by a pop) while a child ranks higher; between equal children the left one.
    void WalkDown(int index) {
        if (index < 1 || index >= this->mSize) return;
        const int n = mNumItems;
        T item = std::move(this->Slot(index));
        int c = 2 * index;
        while (c < n) {
            if (c + 1 < n && Rank(this->Slot(c), this->Slot(c + 1)) < 0) ++c;
            if (Rank(item, this->Slot(c)) >= 0) break;
            this->Slot(index) = std::move(this->Slot(c));
            index = c;
            c = 2 * index;
        }
        this->Slot(index) = std::move(item);
    }

protected:
    int Rank(const T& a, const T& b) const { return useFunction ? useFunction(a, b) : 0; }

    int mNumItems = 0;    // items held, at positions 1 .. mNumItems
    Compare useFunction;  // the ranking; without one all items rank equal
};

}  // namespace BromDetail
