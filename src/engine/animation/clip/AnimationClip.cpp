/*
 * Turns the written keys of a clip into channels, and answers what a channel's value is at a time
 * and which events a play head has crossed. Each attribute of a track is looked up as a property
 * and parsed into a channel that has at least one key and whose keys are in time order; sampling
 * and the clip's length rely on both. Play heads count total time run, so looping is worked out
 * here from that total and the clip's length.
 */
#include "engine/animation/clip/AnimationClip.h"

#include <algorithm>

#include "engine/animation/Playback.h"
#include "engine/core/data/Register.h"

namespace engine {
namespace {

ClipChannel::Key ParseKey(const ClipProperty& property, std::string_view text, Ease ease) {
    // Splits at the first colon, so a value may contain colons itself.
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) throw FormatError("a key is written \"time: value\"");
    std::string_view value = Trim(text.substr(colon + 1));
    const size_t blank = value.rfind(' ');
    // A last word that begins with "e" replaces the track's ease for this key. Stepped properties
    // are left out, since they do not blend and a sprite's name may itself hold a blank followed
    // by "e".
    if (blank != std::string_view::npos && value[blank + 1] == 'e' && !property.IsStepped()) {
        ParseValue(value.substr(blank + 1), ease);
        value = Trim(value.substr(0, blank));
    }
    return {Parse<float>(text.substr(0, colon)), property.Parse(value), ease};
}

}  // namespace

ClipChannel ClipChannel::Parse(const ClipProperty& property, std::string_view text, Ease ease) {
    ClipChannel channel{&property};
    for (const std::string& key : Split(text, ';')) {
        // Empty pieces are skipped, so a closing ";" does no harm.
        if (!Trim(key).empty()) channel.keys.push_back(ParseKey(property, key, ease));
    }
    if (channel.keys.empty()) throw FormatError("a property needs a key");
    // Equal times pass, which allows a jump: with "0: 0; 1: 5; 1: 9" the value nears 5 just before
    // 1 and is 9 from 1 on.
    if (!std::ranges::is_sorted(channel.keys, {}, &Key::time)) throw FormatError("keys must be in time order");
    return channel;
}

ClipValue ClipChannel::Sample(float time) const {
    // Finds the first key strictly later than `time`, so the two keys around it never share a time
    // and the division below is sound. Linear keys 10 at 0 and 20 at 2 give 12.5 at 0.5. Outside
    // the keys the nearest one holds.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return next->value;
    const Key& last = *(next - 1);
    if (next == keys.end() || property->IsStepped()) return last.value;
    const float progress = Eased(next->ease, InverseLerp(last.time, next->time, time));
    return {LerpUnclamped(last.value.numbers, next->value.numbers, progress)};
}

float AnimationClip::Length() const {
    if (length) return *length;
    float last = 0.f;
    for (const ClipEvent& event : events) last = std::max(last, event.time);
    for (const ClipTrack& track : tracks) {
        for (const ClipChannel& channel : track.channels) last = std::max(last, channel.keys.back().time);
    }
    return last;
}

float AnimationClip::LocalTime(double time, bool looping) const {
    const double whole = Length();
    time = std::max(time, 0.0);
    // A loop that has run exactly its length is back at 0, while a clip that does not loop stays
    // at its end.
    if (looping && whole > 0) return static_cast<float>(std::fmod(time, whole));
    return static_cast<float>(time + Playback::kSlack >= whole ? whole : time);
}

std::vector<ClipEvent> AnimationClip::EventsBetween(double from, double to, bool looping) const {
    std::vector<ClipEvent> crossed;
    if (events.empty()) return crossed;
    // Both ends shift by the same slack, so calls that follow on from each other neither skip nor
    // repeat an event.
    from += Playback::kSlack;
    to += Playback::kSlack;
    const double whole = Length();
    const auto passAt = [&](double time) { return looping && whole > 0 ? std::max(FloorToInt(time / whole), 0) : 0; };
    for (int pass = passAt(from); pass <= passAt(to); ++pass) {
        const auto first = std::ssize(crossed);
        for (const ClipEvent& event : events) {
            // An event written past the end counts as being at the end. In a looping clip of
            // length 2, going from 1.5 to 4.5 crosses an event at 0.5 twice, at 2.5 and 4.5.
            const double time = pass * whole + std::min<double>(event.time, whole);
            if (time > from && time <= to) crossed.push_back(event);
        }
        // Sorts just this pass, because event times start again with each one; events at the same
        // time keep their written order.
        std::ranges::stable_sort(crossed.begin() + first, crossed.end(), {}, &ClipEvent::time);
    }
    return crossed;
}

/// Every attribute but `node` and `ease` names a property and gives its keys.
template <>
struct FieldType<ClipTrack> {
    static void Read(ClipTrack& track, const FieldSource& source, FieldReader& reader) {
        if (!source.element) source.Refuse("a track must be written as an element");
        Ease ease = Ease::eLinear;
        // Read ahead of the channels, so it applies wherever it stands among the attributes.
        if (const XmlAttribute* written = source.element->Find("ease")) {
            FieldType<Ease>::Read(ease, FieldSource::Of(*written), reader);
        }
        track.node = source.element->Optional("node");
        for (const XmlAttribute& attribute : source.element->attributes) {
            if (attribute.name != "node" && attribute.name != "ease")
                track.channels.push_back(Channel(attribute, ease));
        }
    }
    static void Copy(ClipTrack& to, const ClipTrack& from, FieldCopier&) { to = from; }

    static ClipChannel Channel(const XmlAttribute& attribute, Ease ease) {
        const ClipProperty* property = ClipProperty::Find(attribute.name);
        if (!property) throw ContentError(attribute.where, "a clip cannot animate \"" + attribute.name + '"');
        try {
            return ClipChannel::Parse(*property, attribute.value, ease);
        } catch (const FormatError& error) {
            throw ContentError(attribute.where, error.what());
        }
    }
};

}  // namespace engine

REGISTER_RECORD(engine::ClipEvent, time, name, argument);
REGISTER_CLASS(engine::AnimationClip, engine::Asset, name, length, loop, tracks, events);
