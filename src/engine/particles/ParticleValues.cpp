/*
 * Reads ranges, bursts and colour ramps from text, and mixes the colour of a ramp at a given time.
 * Text of the wrong form throws FormatError instead of giving a partial value. The order of keys
 * that ColorRamp::Parse enforces is what the binary search in Evaluate depends on.
 */
#include "engine/particles/ParticleValues.h"

#include <algorithm>

#include "engine/core/base/Strings.h"

namespace engine {

ParticleRange ParticleRange::Parse(std::string_view text) {
    const std::vector<float> numbers = ParseFloats(text);
    if (numbers.empty() || numbers.size() > 2) throw FormatError("a range is one number or two");
    // For a single number front and back are the same element, so min equals max and Draw returns
    // it without a random number.
    return {numbers.front(), numbers.back()};
}

ParticleBurst ParticleBurst::Parse(std::string_view text) {
    const std::vector<float> numbers = ParseFloats(text);
    if (numbers.size() != 2 || numbers[0] < 0.f) throw FormatError("a burst is a time from 0 on and a count");
    return {numbers[0], ToInt(numbers[1])};
}

ColorRamp ColorRamp::Parse(std::string_view text) {
    ColorRamp ramp;
    for (const std::string& key : SplitWords(text, ";")) {
        const std::vector<std::string> words = SplitWords(key);
        if (words.size() != 2) throw FormatError("a key of a colour ramp is a time and a colour");
        ramp.keys.push_back({engine::Parse<float>(words[0]), Color::Parse(words[1])});
    }
    // Equal times pass, which allows a sudden change of colour.
    if (!std::ranges::is_sorted(ramp.keys, {}, &Key::time)) throw FormatError("the keys must be in the order of time");
    return ramp;
}

Color ColorRamp::Evaluate(float time) const {
    if (keys.empty()) return kWhite;
    // Finds the first key later than `time`. Its time is thus greater than that of the key before
    // it, and InverseLerp has no zero span even where keys share a time. With keys at 0 and 0.3, a
    // time of 0.15 mixes them half and half; outside the keys the nearest colour holds.
    const auto after = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (after == keys.begin()) return after->color;
    const Key& before = *std::prev(after);
    if (after == keys.end()) return before.color;
    return Lerp(before.color, after->color, InverseLerp(before.time, after->time, time));
}

}  // namespace engine
