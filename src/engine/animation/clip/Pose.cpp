/*
 * Blends clips in slots, one for each pair of node and property, and writes the outcome to the
 * nodes. Add gathers weighted sums for the current layer, EndLayer folds them into the slot's
 * value, and Apply writes the values and readies the slots for the next round. Clips that animate
 * the same property share a slot, which is how they mix.
 */
#include "engine/animation/clip/Pose.h"

namespace engine {
namespace {

/// What cannot be blended changes halfway through a fade.
constexpr float kSteppedFromWeight = 0.5f;

}  // namespace

Handle<Node> FindAnimatedNode(Node& root, std::string_view path) {
    if (path.empty()) return root;
    const Handle<Node> found = root.Find(path);
    return found ? found : root.FindDescendant(path);
}

const std::vector<Pose::Link>& Pose::LinksOf(Node& root, const std::shared_ptr<AnimationClip>& clip) {
    // The map's key holds the clip, so the channel pointers in its links stay valid. Nodes are
    // searched for once per clip; one that is missing then is not looked for again.
    const auto [entry, isNew] = mLinks_.try_emplace(clip);
    if (!isNew) return entry->second;
    for (const ClipTrack& track : clip->tracks) {
        const Handle<Node> node = FindAnimatedNode(root, track.node);
        if (!node) continue;
        for (const ClipChannel& channel : track.channels) {
            entry->second.push_back({&channel, SlotFor(*node, *channel.property)});
        }
    }
    return entry->second;
}

size_t Pose::SlotFor(Node& node, const ClipProperty& property) {
    for (size_t i = 0; i < mSlots_.size(); ++i) {
        if (mSlots_[i].node == &node && mSlots_[i].property == &property) return i;
    }
    const ClipValue rest = property.get(node);
    mSlots_.push_back({node, &property, rest, rest});
    return mSlots_.size() - 1;
}

void Pose::Add(Node& root, const std::shared_ptr<AnimationClip>& clip, float localTime, float weight) {
    if (!clip || weight <= 0.f) return;
    for (const Link& link : LinksOf(root, clip)) {
        Slot& slot = mSlots_[link.slot];
        // The first clip since the last Apply starts from rest, so a weight below 1 blends with
        // rest and not with the previous frame.
        if (!std::exchange(slot.animated, true)) slot.value = slot.rest;
        if (slot.property->IsStepped()) {
            if (weight >= kSteppedFromWeight) slot.value = link.channel->Sample(localTime);
            continue;
        }
        // With 100 at rest, an additive key of 5 at full weight gives 105.
        const Vec4 base = slot.property->additive ? slot.rest.numbers : Vec4(0.f);
        slot.layerSum += (base + link.channel->Sample(localTime).numbers) * weight;
        slot.layerWeight += weight;
    }
}

void Pose::EndLayer() {
    for (Slot& slot : mSlots_) {
        // A value of 10 under a layer that adds 20 at weight 0.25 becomes 7.5 + 5 = 12.5.
        // Untouched slots have weight 0 and keep their value.
        slot.value.numbers = slot.value.numbers * (1.f - slot.layerWeight) + slot.layerSum;
        slot.layerSum = Vec4(0.f);
        slot.layerWeight = 0.f;
    }
}

void Pose::Apply(Afterwards afterwards) {
    // Switching a node on or off runs game code, which may change this pose; so no slot is held across a write.
    const auto write = [](Slot slot, ClipValue Slot::* value) {
        if (slot.node) slot.property->set(*slot.node, slot.*value);
    };
    // Rest goes first, since properties overlap: `x` is part of `position`.
    for (size_t i = 0; i < mSlots_.size() && afterwards == Afterwards::eRest; ++i) {
        if (mSlots_[i].wasAnimated && !mSlots_[i].animated) write(mSlots_[i], &Slot::rest);
    }
    for (size_t i = 0; i < mSlots_.size(); ++i) {
        // The flags change before the write, so whatever the write sets off finds them up to date.
        mSlots_[i].wasAnimated = std::exchange(mSlots_[i].animated, false);
        if (mSlots_[i].wasAnimated) write(mSlots_[i], &Slot::value);
    }
}

}  // namespace engine
