#include "engine/core/scene/Object.h"

#include <vector>

#include "engine/core/scene/ObjectHeap.h"

namespace engine {
namespace {

/// Slot 0 belongs to no object and never has generation 0, which makes an empty handle test false.
constexpr uint32_t kEmptyTable[] = {1};

struct SlotTable {
    std::vector<uint32_t> generations{kEmptyTable[0]};
    std::vector<uint32_t> freeSlots;
};

/// Never destroyed: a handle in a static variable may be tested until the process ends.
SlotTable& Slots() {
    static auto* const table = new SlotTable;
    return *table;
}

}  // namespace

const uint32_t* ObjectId::sGenerations_ = kEmptyTable;

void* Object::operator new(size_t size) {
    return ObjectHeap::Allocate(size);
}

// The destructor is virtual, so the size is the whole object's.
void Object::operator delete(void* memory, size_t size) noexcept {
    ObjectHeap::Free(memory, size);
}

Object::Object() {
    SlotTable& table = Slots();
    if (table.freeSlots.empty()) {
        table.freeSlots.push_back(static_cast<uint32_t>(table.generations.size()));
        table.generations.push_back(1);
        ObjectId::sGenerations_ = table.generations.data();
    }
    mId_ = {table.freeSlots.back(), table.generations[table.freeSlots.back()]};
    table.freeSlots.pop_back();
}

Object::~Object() {
    Retire();
}

void Object::Retire() {
    if (!IsAlive()) return;
    SlotTable& table = Slots();
    ++table.generations[mId_.slot];
    table.freeSlots.push_back(mId_.slot);
}

void Object::DropPin() const {
    if (--mPins_ == 0 && !IsAlive()) delete this;
}

}  // namespace engine
