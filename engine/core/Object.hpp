#pragma once
// Base of everything that lives in a scene: game objects and their components. Each object has a
// name and a unique instance id, and owns a slot in the process-wide object table that weak
// handles (Ref<T>) check for liveness.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "engine/base/ObjectHeap.hpp"

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects live on the object heap (engine/base/ObjectHeap.hpp): the few fields a frame reads
    // of each of thousands of objects sit on few pages.
    static void* operator new(size_t size) { return ObjectHeap::Allocate(size); }
    static void* operator new(size_t size, std::align_val_t alignment) {
        return ObjectHeap::Allocate(size, static_cast<size_t>(alignment));
    }
    static void operator delete(void* p, size_t size) { ObjectHeap::Free(p, size); }
    static void operator delete(void* p, size_t size, std::align_val_t alignment) {
        ObjectHeap::Free(p, size, static_cast<size_t>(alignment));
    }
    // Construction in memory the caller owns, as with the global placement form.
    static void* operator new(size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept {}

    const std::string& GetName() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    // Unique for the life of the process; never reused.
    int64_t GetInstanceID() const { return mInstanceId; }
    // True once its destruction has begun (a deferred destroy still answers until frame end).
    bool IsDestroying() const { return mDestroying; }

    // The object table: slot index and generation for weak handles. The generation is the one
    // the slot had when this object took it, so a handle made from an object already released
    // reads as none instead of finding the slot's next owner.
    uint32_t SlotIndex() const { return mSlot; }
    uint32_t SlotGeneration() const { return mGeneration; }
    // True once its slot is released: every handle to it reads none (its memory may wait for
    // the outermost SafePoint to close).
    bool IsReleased() const { return mReleased; }

protected:
    std::string mName;
    bool mDestroying = false;

private:
    friend class ObjectTable;
    friend class GameObject;
    friend class Runtime;
    // Gives the slot back once; the destructor does it when it was not done before.
    void ReleaseSlot();

    int64_t mInstanceId = 0;
    uint32_t mSlot = 0;        // index in the object table
    uint32_t mGeneration = 0;  // the slot's generation while this object holds it
    bool mReleased = false;    // the slot was given back
};

// Slot table behind Ref<T>: a slot holds the live object and a generation that grows when the
// object goes, so stale handles read as none. Generation 0 is never used.
class ObjectTable {
public:
    struct Slot {
        Object* object = nullptr;  // live object, or null while the slot is free
        uint32_t generation = 1;   // bumped when the slot's object goes
    };
    static Object* Lookup(uint32_t index, uint32_t generation) {
        const auto& s = Slots();
        if (index >= s.size()) return nullptr;
        const Slot& slot = s[index];
        return slot.generation == generation ? slot.object : nullptr;
    }
    static uint32_t Generation(uint32_t index) { return Slots()[index].generation; }
    static size_t LiveCount();

private:
    friend class Object;
    // The table outlives every object, including those held by other statics that are destroyed
    // at exit in any order, so it is never freed. Inline: every handle read goes through it.
    static std::vector<Slot>& Slots() {
        static auto* const slots = new std::vector<Slot>();
        return *slots;
    }
    static uint32_t Acquire(Object* object);
    static void Release(uint32_t index);
};

}  // namespace engine
