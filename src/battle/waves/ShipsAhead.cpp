/*
 * Holds a stock of ship copies for each template: Keep sets how many are wanted and makes them,
 * Make hands one out, and LateUpdate fills the gaps. The static Make finds the stock through
 * gCurrent, which OnCreate sets and OnDestroy resets. With no stock, or none of that kind left, it
 * still gives a ship by making one on the spot.
 */
#include "battle/waves/ShipsAhead.h"

#include <algorithm>

#include "engine/core/data/Register.h"
#include "engine/core/scene/IdleCopies.h"

namespace {

PerRun<Handle<ShipsAhead>> gCurrent;

// Compares the template node's address, not its contents. The pointer leads into the vector, so
// adding a kind invalidates it.
template <class Kinds>
auto* FindKind(Kinds& kinds, const Node& ship) {
    const auto kind = std::ranges::find(kinds, &ship, [](const auto& kept) { return kept.ship.Get(); });
    return kind == kinds.end() ? nullptr : &*kind;
}

}  // namespace

Handle<ShipsAhead> ShipsAhead::Current() {
    return *gCurrent;
}

Handle<Node> ShipsAhead::Make(const Node& ship, Node& parent) {
    const Handle<ShipsAhead> ahead = Current();
    Kind* kind = ahead ? FindKind(ahead->mKinds_, ship) : nullptr;
    if (!kind) return Instantiate(ship, parent);
    // A copy can be destroyed while it waits. Its empty handle must go first, or back() could give
    // it out.
    std::erase_if(kind->idle, [](const Handle<Node>& copy) { return !copy; });
    if (kind->idle.empty()) return Instantiate(ship, parent);
    const Handle<Node> copy = kind->idle.back();
    kind->idle.pop_back();
    // Only notes the gap, so that all the copies taken in one frame are made up together in
    // LateUpdate.
    ahead->mShort_ = true;
    return Adopt(*copy, parent);
}

void ShipsAhead::Keep(Handle<Node> ship, int count) {
    if (!ship || count <= 0) return;
    if (!mHolder_) mHolder_ = CreateIdleHolder("ShipsAhead");
    Kind* kind = FindKind(mKinds_, *ship);
    if (!kind) kind = &mKinds_.emplace_back(Kind{.ship = ship});
    // The wanted number only grows: asking for 3, then 5, then 2 leaves 5, not 10.
    kind->count = std::max(kind->count, count);
    while (MakeCopy(*kind)) {
    }
}

int ShipsAhead::Waiting(const Node& ship) const {
    const Kind* kind = FindKind(mKinds_, ship);
    // Counts live handles only, since this const method cannot prune the dead ones.
    return kind ? static_cast<int>(std::ranges::count_if(kind->idle, &Handle<Node>::operator bool)) : 0;
}

bool ShipsAhead::MakeCopy(Kind& kind) {
    std::erase_if(kind.idle, [](const Handle<Node>& copy) { return !copy; });
    if (!kind.ship || !mHolder_ || std::ssize(kind.idle) >= kind.count) return false;
    kind.idle.push_back(Instantiate(*kind.ship, mHolder_));
    return true;
}

void ShipsAhead::OnCreate() {
    *gCurrent = this;
}

void ShipsAhead::LateUpdate() {
    if (!std::exchange(mShort_, false)) return;
    for (Kind& kind : mKinds_) {
        while (MakeCopy(kind)) {
        }
    }
}

void ShipsAhead::OnDestroy() {
    // Resets the entry only if it is still this one, so a successor that has already registered is
    // kept.
    if (*gCurrent == this) *gCurrent = nullptr;
    if (mHolder_) mHolder_->Destroy();
}

REGISTER_CLASS(ShipsAhead, Component);
