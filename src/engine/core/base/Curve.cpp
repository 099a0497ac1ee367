/*
 * Builds curves from text or two end points and evaluates them as cubic Bezier segments. Parse and
 * Linear turn straight joins into tangents, so Evaluate needs no separate case for lines. Evaluate
 * relies on keys being sorted by time.
 */
#include "engine/core/base/Curve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/base/Strings.h"

namespace engine {
namespace {

// At this weight the control points sit at 1/3 and 2/3 of the time, so time runs evenly with the
// parameter and needs no solving.
constexpr float kPlainWeight = 1.f / 3;

float Bezier(float a, float b, float c, float d, float t) {
    const float u = 1.f - t;
    return u * u * u * a + 3.f * u * u * t * b + 3.f * u * t * t * c + t * t * t * d;
}

/// The curve parameter at which a weighted segment has covered `fraction` of its time.
float ParameterAt(float fraction, float outWeight, float inWeight) {
    // Each step halves the interval, and 24 leave about 6e-8, near the precision of a float. The
    // search needs time to rise with the parameter, as it does for weights from 0 to 1.
    constexpr int kHalvings = 24;
    float low = 0.f, high = 1.f;
    for (int i = 0; i < kHalvings; ++i) {
        const float middle = (low + high) / 2;
        (Bezier(0.f, outWeight, 1.f - inWeight, 1.f, middle) < fraction ? low : high) = middle;
    }
    return (low + high) / 2;
}

// The two times must differ; Parse and Linear see to that before they call it.
float Slope(const CurveKey& from, const CurveKey& to) {
    return (to.value - from.value) / (to.time - from.time);
}

}  // namespace

Curve Curve::Parse(std::string_view text) {
    Curve curve;
    std::vector<bool> straight;
    for (const std::string& piece : Split(text, ';')) {
        const std::vector<float> n = ParseFloats(piece);
        if (n.empty()) continue;
        if (n.size() != 2 && n.size() != 4 && n.size() != 6) throw FormatError("a curve key needs 2, 4 or 6 numbers");
        if (!curve.keys.empty() && n[0] <= curve.EndTime()) throw FormatError("a curve's keys must rise in time");
        if (n.size() == 2) curve.keys.push_back({n[0], n[1]});
        if (n.size() == 4) curve.keys.push_back({n[0], n[1], n[2], n[3]});
        if (n.size() == 6) curve.keys.push_back({n[0], n[1], n[2], n[3], n[4], n[5], CurveKey::eBoth});
        // Stays in step with curve.keys, one entry for each key, as skipped pieces add to neither.
        straight.push_back(n.size() == 2);
    }
    for (size_t i = 1; i < curve.keys.size(); ++i) {
        const float slope = Slope(curve.keys[i - 1], curve.keys[i]);
        // Only a straight key's own side takes the slope; a neighbour with written tangents keeps
        // them. In "0 0; 2 4; 3 4" the middle key gets 2 going in and 0 going out.
        if (straight[i - 1]) curve.keys[i - 1].outTangent = slope;
        if (straight[i]) curve.keys[i].inTangent = slope;
    }
    return curve;
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    if (startTime == endTime) return {{{startTime, startValue}}};
    const float slope = Slope({startTime, startValue}, {endTime, endValue});
    return {{{startTime, startValue, 0.f, slope}, {endTime, endValue, slope, 0.f}}};
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0.f;
    // Finds the first key later than the time, so the time of the last key itself already gives
    // the end.
    const auto next = std::ranges::upper_bound(keys, time, {}, &CurveKey::time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;

    const CurveKey& from = next[-1];
    const CurveKey& to = *next;
    if (time == from.time || std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;

    const float span = to.time - from.time;
    const float outWeight = from.weighted & CurveKey::eOut ? from.outWeight : kPlainWeight;
    const float inWeight = to.weighted & CurveKey::eIn ? to.inWeight : kPlainWeight;
    float t = (time - from.time) / span;
    if (outWeight != kPlainWeight || inWeight != kPlainWeight) t = ParameterAt(t, outWeight, inWeight);
    // Tangents become control values here: from 0 to 1 over one second, with tangents 3 out and 0
    // in, both control values are 1 and the middle of the segment gives 0.875.
    return Bezier(from.value, from.value + from.outTangent * span * outWeight,
                  to.value - to.inTangent * span * inWeight, to.value, t);
}

}  // namespace engine
