#include "engine/physics/TriggerWorld.h"

#include <algorithm>
#include <bit>

#include "engine/core/runtime/Time.h"
#include "engine/core/scene/Prefetch.h"
#include "engine/physics/BoundsSieve.h"

namespace engine {
namespace {

/// Below these, the pairs are tested one by one rather than through a sieve.
constexpr size_t kFewForPairs = 2;
constexpr size_t kPairsWithoutSieve = 512;

}  // namespace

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
    layer.nodes.push_back(&collider.GetNode());
}

void TriggerWorld::Unlist(Collider2D& collider) {
    const int32_t slot = std::exchange(collider.mSlot_, Collider2D::kNone);
    if (slot == Collider2D::kNone) return;
    Layer& layer = mLayers_[collider.mListedLayer_];
    layer.colliders[slot] = nullptr;
    layer.nodes[slot] = nullptr;
}

void TriggerWorld::Step() {
    // What hurts on every step of a contact must not go on hurting in a paused game.
    if (Time::Delta() == 0.f) return;

    LayerBits filled = 0;
    for (int number = 0; number < Node::kLayerCount; ++number) {
        Gather(mLayers_[number]);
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

// Closes the gaps, takes the bounds, and clears the chains of contacts, which the report builds anew.
void TriggerWorld::Gather(Layer& layer) {
    // Colliders ahead, and their nodes: far enough for the memory to arrive in time, from main memory too, near enough
    // to stay.
    constexpr size_t kLead = 20;
    const size_t count = layer.colliders.size();
    layer.bounds.resize(count);
    int32_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        if (i + kLead < count) {
            // Not the line of its listeners, which only contacts read; a circle's own fields come after it.
            Prefetch(layer.colliders[i + kLead], 2);
            PrefetchLine(layer.colliders[i + kLead], 3);
            Prefetch(layer.nodes[i + kLead], 3);
        }
        Collider2D* collider = layer.colliders[i];
        if (!collider) continue;
        collider->mSlot_ = kept;
        collider->mFirstContact_ = Collider2D::kNone;
        layer.bounds[kept] = collider->Bounds();
        layer.nodes[kept] = layer.nodes[i];
        layer.colliders[kept++] = collider;
    }
    layer.colliders.resize(kept);
    layer.nodes.resize(kept);
    layer.bounds.resize(kept);
}

void TriggerWorld::FindContacts(const Layer& few, const Layer& many) {
    const bool sameLayer = &few == &many;
    const auto consider = [&](size_t j, size_t i) {
        if ((sameLayer && j >= i) || !few.bounds[j].Overlaps(many.bounds[i])) return;
        Collider2D& a = *few.colliders[j];
        Collider2D& b = *many.colliders[i];
        // Gathered just now, and no code has run since that could have moved them.
        if (&a.GetNode() != &b.GetNode() && a.PlacedOverlaps(b)) mContacts_.Note(a, b);
    };
    for (size_t first = 0; first < few.bounds.size(); first += BoundsSieve::kCapacity) {
        const size_t count = std::min(BoundsSieve::kCapacity, few.bounds.size() - first);
        // A sieve costs some thousand steps to build: for a few colliders, or few pairs, every pair is cheaper to
        // test. Both find the same pairs in the same order.
        if (count <= kFewForPairs || count * many.bounds.size() <= kPairsWithoutSieve) {
            for (size_t i = sameLayer ? first : 0; i < many.bounds.size(); ++i) {
                for (size_t j = first; j < first + count; ++j) consider(j, i);
            }
            continue;
        }
        const BoundsSieve sieve(std::span(few.bounds).subspan(first, count));
        for (size_t i = sameLayer ? first : 0; i < many.bounds.size(); ++i) {
            for (uint64_t bits = sieve.Candidates(many.bounds[i]); bits; bits &= bits - 1) {
                consider(first + std::countr_zero(bits), i);
            }
        }
    }
}

}  // namespace engine
