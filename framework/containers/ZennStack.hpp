#pragma once
// A list-backed stack whose items can also be read and removed at any position. Position 0 is the
// bottom, Count() - 1 the top. Empty-stack reads give the type's default value; out-of-range
// positions are logged and give the default (reads) or change nothing (removals).
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.hpp"

template <typename T>
class ZennStack {
public:
    void Push(const T& item) { mItems.push_back(item); }
    void Push(T&& item) { mItems.push_back(std::move(item)); }

    // Removes the top item; nothing on an empty stack.
    void Pop() {
        if (!mItems.empty()) mItems.pop_back();
    }

    // The top item, or the default value on an empty stack.
    T Top() const { return mItems.empty() ? T{} : mItems.back(); }

    int Count() const { return static_cast<int>(mItems.size()); }

    // The item at pos counted from the bottom.
    T GetAt(int pos) const {
        if (!InRange(pos, "GetAt")) return T{};
        return mItems[static_cast<size_t>(pos)];
    }

    // Removes the first occurrence counting from the bottom; nothing when absent.
    void Remove(const T& item) {
        auto it = std::find(mItems.begin(), mItems.end(), item);
        if (it != mItems.end()) mItems.erase(it);
    }

    void RemoveAt(int pos) {
        if (InRange(pos, "RemoveAt")) mItems.erase(mItems.begin() + pos);
    }

private:
    std::vector<T> mItems;  // bottom first, top last

    bool InRange(int pos, const char* what) const {
        if (pos >= 0 && pos < Count()) return true;
        engine::Log::Error(std::string("ZennStack::") + what + ": position " + std::to_string(pos) +
                           " outside 0.." + std::to_string(Count() - 1));
        return false;
    }
};
