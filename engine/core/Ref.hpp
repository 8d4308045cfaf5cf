#pragma once
// Ref<T>: a weak handle to a scene object or component. Cheap to copy and safe to hold: it reads
// as none once its object has been destroyed. Null when default-constructed.
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.hpp"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(static_cast<T*>(other.Get()));
    }

    T* Get() const {
        if (mGeneration == 0) return nullptr;
        Object* o = ObjectTable::Lookup(mIndex, mGeneration);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the handle was never set (as opposed to set to an object that is gone).
    bool IsUnset() const { return mGeneration == 0; }

    void Reset(T* object = nullptr) {
        if (object) {
            const Object* o = object;
            mIndex = o->SlotIndex();
            mGeneration = o->SlotGeneration();
        } else {
            mIndex = 0;
            mGeneration = 0;
        }
    }

    // Compares what the handles point at now: two handles whose objects are gone are equal.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const Object*>(Get()) == static_cast<const Object*>(other.Get());
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    uint32_t mIndex = 0;
    uint32_t mGeneration = 0;  // 0 = unset
};

// Checked downcast of a handle; none when the object is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& ref) {
    return Ref<U>(dynamic_cast<U*>(ref.Get()));
}

}  // namespace engine
