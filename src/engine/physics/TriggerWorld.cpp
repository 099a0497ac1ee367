#include "engine/physics/TriggerWorld.h"

#include <algorithm>
#include <bit>

#include "engine/core/runtime/Time.h"
#include "engine/physics/BoundsSieve.h"

namespace engine {

void TriggerWorld::Add(Collider2D& collider) {
    collider.mSerial_ = ++mLastSerial_;
    List(collider);
}

void TriggerWorld::Remove(Collider2D& collider) {
    Unlist(collider);
    mContacts_.EndAllOf(collider);
}

void TriggerWorld::ChangeLayer(Collider2D& collider) {
    if (collider.mListedLayer_ == collider.GetNode().Layer()) return;
    mContacts_.WakeAllOf(collider);
    Unlist(collider);
    List(collider);
}

void TriggerWorld::List(Collider2D& collider) {
    collider.mListedLayer_ = static_cast<int8_t>(collider.GetNode().Layer());
    Layer& layer = mLayers_.at(collider.mListedLayer_);
    collider.mSlot_ = static_cast<int32_t>(layer.colliders.size());
    layer.colliders.push_back(&collider);
    layer.bounds.push_back(collider.Bounds());
}

void TriggerWorld::Unlist(Collider2D& collider) {
    const int32_t slot = std::exchange(collider.mSlot_, Collider2D::kNone);
    if (slot == Collider2D::kNone) return;
    Layer& layer = mLayers_[collider.mListedLayer_];
    layer.colliders[slot] = nullptr;
    layer.bounds[slot] = Bounds2D::Around({});
    ++layer.gaps;
}

void TriggerWorld::Step() {
    // What hurts on every step of a contact must not go on hurting in a paused game.
    if (Time::Delta() == 0.f) return;

    LayerBits filled = 0;
    for (int number = 0; number < Node::kLayerCount; ++number) {
        CloseGaps(mLayers_[number]);
        if (!mLayers_[number].colliders.empty()) filled |= MaskOfLayer(number);
    }

    const LayerTable& table = LayerTable::Current();
    for (LayerBits left = filled; left; left &= left - 1) {
        const int number = std::countr_zero(left);
        for (LayerBits others = left & table.TouchedBy(number); others; others &= others - 1) {
            const Layer& one = mLayers_[number];
            const Layer& other = mLayers_[std::countr_zero(others)];
            const bool oneIsSmaller = one.colliders.size() < other.colliders.size();
            FindContacts(oneIsSmaller ? one : other, oneIsSmaller ? other : one);
        }
    }
    mContacts_.Report();
}

// Only once a good share of the layer is gaps: closing them renumbers, and so reads, every collider after the first.
void TriggerWorld::CloseGaps(Layer& layer) {
    constexpr size_t kGapShare = 8;
    if (layer.gaps == 0 || layer.gaps * kGapShare < layer.colliders.size()) return;
    size_t kept = 0;
    for (size_t i = 0; i < layer.colliders.size(); ++i) {
        Collider2D* collider = layer.colliders[i];
        if (!collider) continue;
        if (kept != i) {
            collider->mSlot_ = static_cast<int32_t>(kept);
            layer.colliders[kept] = collider;
            layer.bounds[kept] = layer.bounds[i];
        }
        ++kept;
    }
    layer.colliders.resize(kept);
    layer.bounds.resize(kept);
    layer.gaps = 0;
}

void TriggerWorld::FindContacts(const Layer& few, const Layer& many) {
    const bool sameLayer = &few == &many;
    for (size_t first = 0; first < few.bounds.size(); first += BoundsSieve::kCapacity) {
        const size_t count = std::min(BoundsSieve::kCapacity, few.bounds.size() - first);
        const BoundsSieve sieve(std::span(few.bounds).subspan(first, count));
        for (size_t i = sameLayer ? first : 0; i < many.bounds.size(); ++i) {
            for (uint64_t bits = sieve.Candidates(many.bounds[i]); bits; bits &= bits - 1) {
                const size_t j = first + std::countr_zero(bits);
                if ((sameLayer && j >= i) || !few.bounds[j].Overlaps(many.bounds[i])) continue;
                // A gap overlaps nothing, so both are there.
                Collider2D& a = *few.colliders[j];
                Collider2D& b = *many.colliders[i];
                // Placed as they last moved, and no code has run since the step began.
                if (&a.GetNode() != &b.GetNode() && a.PlacedOverlaps(b)) mContacts_.Note(a, b);
            }
        }
    }
}

}  // namespace engine
