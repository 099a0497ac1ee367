#include "engine/physics/ContactList.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/scene/Prefetch.h"
#include "engine/core/scene/TreeCounts.h"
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
    for (size_t i = 0; i < mContacts_.size(); ++i) {
        AskAhead(i);
        // A listener may have added one that hears stays to a node whose contacts are quiet.
        WakeIfComponentsChanged();
        Continue(mContacts_[i]);
    }
}

// A contact that is heard reads both colliders, the node of each and the listeners beside them, each read waiting for
// the one before. With thousands of bullets these lie far out in memory, and a new contact's reads cost more than the
// rest of its step. So the colliders of the contacts that will be heard are asked for two leads ahead, and one lead
// ahead, once they have come, what they point to.
void ContactList::AskAhead(size_t index) {
    // Contacts, most of them quiet: a lead spans about two that are heard.
    constexpr size_t kLead = 6;
    // A circle's fields end on its fourth line, and a bullet's hit reads the first nine of the bullet.
    constexpr size_t kColliderLines = 4;
    constexpr size_t kListenerLines = 9;
    const auto heard = [&](size_t ahead) -> const Contact* {
        if (ahead >= mContacts_.size()) return nullptr;
        const Contact& contact = mContacts_[ahead];
        return contact.quiet || contact.ended ? nullptr : &contact;
    };
    if (const Contact* far = heard(index + 2 * kLead)) {
        for (const Side& side : far->sides) Prefetch(side.collider, kColliderLines);
    }
    // Not ended, so both colliders are alive and their fields can be read. Of the node, the line that tells whether
    // the listeners are still current.
    if (const Contact* near = heard(index + kLead)) {
        for (const Side& side : near->sides) {
            PrefetchLine(&side.collider->GetNode(), 3);
            for (const Collider2D::Listener& listener : side.collider->mListeners_) {
                Prefetch(listener.component, kListenerLines);
            }
        }
    }
}

void ContactList::WakeIfComponentsChanged() {
    const uint64_t changes = ComponentChanges().Read();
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
