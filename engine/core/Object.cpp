#include "engine/core/Object.hpp"

namespace engine {
namespace {
int64_t gNextInstanceId = 1;
// The table outlives every object, including those held by other statics that are destroyed at
// exit in any order, so it is never freed.
std::vector<uint32_t>& FreeSlots() {
    static auto* free = new std::vector<uint32_t>();
    return *free;
}
size_t gLive = 0;
}  // namespace

uint32_t ObjectTable::Acquire(Object* object) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    ++gLive;
    if (!free.empty()) {
        uint32_t index = free.back();
        free.pop_back();
        slots[index].object = object;
        return index;
    }
    slots.push_back(Slot{object, 1});
    return static_cast<uint32_t>(slots.size() - 1);
}

void ObjectTable::Release(uint32_t index) {
    Slot& slot = Slots()[index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    FreeSlots().push_back(index);
    --gLive;
}

size_t ObjectTable::LiveCount() {
    return gLive;
}

Object::Object()
    : mInstanceId(gNextInstanceId++),
      mSlot(ObjectTable::Acquire(this)),
      mGeneration(ObjectTable::Generation(mSlot)) {}

Object::~Object() {
    ReleaseSlot();
}

void Object::ReleaseSlot() {
    if (mReleased) return;
    mReleased = true;
    ObjectTable::Release(mSlot);
}

}  // namespace engine
