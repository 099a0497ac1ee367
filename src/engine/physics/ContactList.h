#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// Remembers which colliders touch, and tells their listeners what has changed from one step to the next.
class ContactList {
public:
    /// The two overlap in this step.
    void Note(Collider2D& a, Collider2D& b);
    /// Sets what was noted against the step before, and calls the listeners.
    void Report();
    /// Ends the collider's contacts now. Those not yet reported are dropped.
    void EndAllOf(Collider2D& collider);
    /// Its contacts that were left alone are heard again from the next step on, as what hears them may have changed.
    void WakeAllOf(Collider2D& collider);

private:
    struct Side {
        /// Valid until the contact has ended.
        Collider2D* collider;
        /// The index of this collider's next contact.
        int32_t next = Collider2D::kNone;
        bool entered = false;
    };

    struct Contact {
        /// The newer first. That is mostly a bullet, and bullets are sifted in this order, so there is little to sort.
        std::pair<uint64_t, uint64_t> serials;
        /// The collider that was enabled first, then the other.
        std::array<Side, 2> sides;
        bool overlapping = true;
        bool ended = false;
        /// Both sides have had the enter, and neither hears more: its steps and its end tell nobody.
        bool quiet = false;
    };

    using Hook = void (TriggerListener::*)(Collider2D&);

    void MergeNoted();
    void LinkToColliders();
    void AskAhead(size_t index);
    void Continue(Contact& contact);
    void End(Contact& contact);
    void Tell(const Contact& contact, int side, Hook hook);
    /// Hears every contact again if a component came or went anywhere since the last look.
    void WakeIfComponentsChanged();

    /// In the order of their serials. Only MergeNoted adds or removes any, so listeners cannot move them.
    std::vector<Contact> mContacts_;
    std::vector<Contact> mNoted_;
    std::vector<Contact> mMerged_;
    /// The listeners being called; nested calls pile theirs on top.
    std::vector<Collider2D::Listener> mListeners_;
    /// ComponentChanges().Read() when the quiet contacts were last known to be right.
    uint64_t mComponentChangesSeen_ = 0;
};

}  // namespace engine
