#include "engine/core/Object.hpp"

namespace engine {
namespace {
int64_t gNextInstanceId = 1;
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
size_t gLive = 0;
}  // namespace

std::vector<ObjectTable::Slot>& ObjectTable::Slots() {
    static std::vector<Slot> slots;
    return slots;
}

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

size_t ObjectTable::LiveCount() { return gLive; }

Object::Object() : mInstanceId(gNextInstanceId++), mSlot(ObjectTable::Acquire(this)) {}

Object::~Object() { ObjectTable::Release(mSlot); }

}  // namespace engine
