#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Ease.h"
#include "engine/animation/clip/ClipProperty.h"
#include "engine/assets/Asset.h"

namespace engine {

/// The keys of one property.
struct ClipChannel {
    struct Key {
        float time = 0.f;
        ClipValue value;
        /// Of the way to this key.
        Ease ease = Ease::eLinear;
    };

    /// Keys apart by ";", each "time: value [ease]", in time order. Throws FormatError.
    static ClipChannel Parse(const ClipProperty& property, std::string_view text, Ease ease);
    ClipValue Sample(float time) const;

    const ClipProperty* property = nullptr;
    std::vector<Key> keys;
};

/// What a clip does to one node.
struct ClipTrack {
    /// A path from the animated node, or the name of a node below it; empty for that node itself.
    std::string node;
    std::vector<ClipChannel> channels;
};

/// A moment that is announced when a play head crosses it. An animator or a director calls the registered method
/// `name` on its node; a skeleton tells its listeners.
struct ClipEvent {
    float time = 0.f;
    std::string name;
    std::string argument;
};

/// Keyframes for a tree of nodes. Animators, timelines, skeletons and videos all play these.
class AnimationClip final : public Asset {
public:
    /// Where a play head is before it has played anything, so that it then crosses the events at 0.
    static constexpr double kBeforeStart = -1;

    /// `length`, or else the time of the last key or event.
    float Length() const;
    /// Where in the clip a play head is that has run so long.
    float LocalTime(double time, bool looping) const;
    /// The events after `from`, up to and including `to`, in order; those of every pass when looping.
    std::vector<ClipEvent> EventsBetween(double from, double to, bool looping) const;

    std::string name;
    std::optional<float> length;
    bool loop = false;
    std::vector<ClipTrack> tracks;
    /// In any order. More may be added while the clip is in use, and count for all who play it.
    std::vector<ClipEvent> events;
};

}  // namespace engine
