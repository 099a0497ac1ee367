#include "engine/physics/ContactList.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/scene/ComponentChanges.h"
#include "engine/physics/LayerTable.h"

namespace engine {

void ContactList::Note(Collider2D& a, Collider2D& b) {
    const auto [older, newer] = a.mSerial_ < b.mSerial_ ? std::pair(&a, &b) : std::pair(&b, &a);
    mNoted_.push_back({{newer->mSerial_, older->mSerial_}, {Side{older}, Side{newer}}});
}

void ContactList::Report() {
    MergeNoted();
    LinkToColliders();
    for (Contact& contact : mContacts_) {
        if (!contact.overlapping) End(contact);
    }
    for (Contact& contact : mContacts_) {
        // A listener may have added one that hears stays to a node whose contacts are quiet.
        WakeIfComponentsChanged();
        Continue(contact);
    }
}

void ContactList::WakeIfComponentsChanged() {
    const uint64_t changes = ComponentChanges();
    if (changes == mComponentChangesSeen_) return;
    mComponentChangesSeen_ = changes;
    for (Contact& contact : mContacts_) contact.quiet = false;
}

void ContactList::WakeAllOf(Collider2D& collider) {
    for (int32_t index = collider.mFirstContact_; index != Collider2D::kNone;) {
        Contact& contact = mContacts_[index];
        contact.quiet = false;
        index = contact.sides[contact.sides[0].collider == &collider ? 0 : 1].next;
    }
}

void ContactList::EndAllOf(Collider2D& collider) {
    // A contact leaves the chain only once it has ended, so that a nested call finds the exits that are still due.
    while (collider.mFirstContact_ != Collider2D::kNone) {
        const int32_t index = collider.mFirstContact_;
        Contact& contact = mContacts_[index];
        End(contact);
        if (collider.mFirstContact_ == index) {
            collider.mFirstContact_ = contact.sides[contact.sides[0].collider == &collider ? 0 : 1].next;
        }
    }
}

void ContactList::MergeNoted() {
    // Mostly in order already, when a layer of bullets is sifted against one of fewer targets.
    if (!std::ranges::is_sorted(mNoted_, {}, &Contact::serials)) std::ranges::sort(mNoted_, {}, &Contact::serials);
    mMerged_.clear();
    auto noted = mNoted_.begin();
    for (Contact& known : mContacts_) {
        if (known.ended) continue;
        while (noted != mNoted_.end() && noted->serials < known.serials) mMerged_.push_back(*noted++);
        known.overlapping = noted != mNoted_.end() && noted->serials == known.serials;
        if (known.overlapping) ++noted;
        mMerged_.push_back(known);
    }
    mMerged_.insert(mMerged_.end(), noted, mNoted_.end());
    mContacts_.swap(mMerged_);
    mNoted_.clear();
}

void ContactList::LinkToColliders() {
    for (auto index = static_cast<int32_t>(mContacts_.size()) - 1; index >= 0; --index) {
        for (Side& side : mContacts_[index].sides) side.next = std::exchange(side.collider->mFirstContact_, index);
    }
}

void ContactList::Continue(Contact& contact) {
    if (contact.quiet) return;
    const LayerTable& layers = LayerTable::Current();
    for (int side = 0; side < 2 && !contact.ended; ++side) {
        // A listener may have moved one of the two to a layer that the other does not touch.
        if (!layers.Touch(contact.sides[0].collider->mListedLayer_, contact.sides[1].collider->mListedLayer_)) return;
        const bool entered = std::exchange(contact.sides[side].entered, true);
        Tell(contact, side, entered ? &TriggerListener::OnTriggerStay : &TriggerListener::OnTriggerEnter);
    }
    // Read after the calls, which have refreshed both lists of listeners.
    const auto hearsOnlyEnters = [](const Side& side) {
        return side.entered && side.collider->IsAlive() && side.collider->HearsOnlyEnters();
    };
    contact.quiet = !contact.ended && hearsOnlyEnters(contact.sides[0]) && hearsOnlyEnters(contact.sides[1]);
}

void ContactList::End(Contact& contact) {
    contact.ended = true;
    if (std::exchange(contact.quiet, false)) {
        for (Side& side : contact.sides) side.entered = false;
        return;
    }
    for (int side = 0; side < 2; ++side) {
        if (std::exchange(contact.sides[side].entered, false) && !Engine::Current().IsQuitting()) {
            Tell(contact, side, &TriggerListener::OnTriggerExit);
        }
    }
}

void ContactList::Tell(const Contact& contact, int side, Hook hook) {
    Collider2D& own = *contact.sides[side].collider;
    Collider2D& other = *contact.sides[1 - side].collider;
    if (!own.IsAlive()) return;

    // Copied, as a listener may add or remove components, and a nested contact piles its own on top.
    const size_t first = mListeners_.size();
    const Collider2D::ListenerList& listeners = own.Listeners();
    mListeners_.insert(mListeners_.end(), listeners.begin(), listeners.end());
    const bool endedBefore = contact.ended;
    for (size_t i = first; i < mListeners_.size() && contact.ended == endedBefore && other.IsAlive(); ++i) {
        const auto [component, listener] = mListeners_[i];
        if (component->IsAlive()) Guarded("a trigger listener", [&] { (listener->*hook)(other); });
    }
    mListeners_.resize(first);
}

}  // namespace engine
