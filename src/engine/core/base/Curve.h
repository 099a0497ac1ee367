#pragma once

#include <string_view>
#include <vector>

namespace engine {

struct CurveKey {
    enum Weighted { eNeither = 0, eIn = 1, eOut = 2, eBoth = 3 };

    float time = 0.f;
    float value = 0.f;
    /// Slopes; an infinite one makes its segment a step.
    float inTangent = 0.f;
    float outTangent = 0.f;
    /// How far into the segment a tangent reaches. It counts only on the sides that `weighted` names.
    float inWeight = 1.f / 3;
    float outWeight = 1.f / 3;
    int weighted = eNeither;
    /// How an editor ties the two tangents together; only carried along.
    int tangentMode = 0;
};

/// A value over time, as cubic segments between keys in time order. It is flat beyond its ends.
struct Curve {
    std::vector<CurveKey> keys;

    /// Keys apart by ";", each "time value [inTangent outTangent [inWeight outWeight]]". A key without tangents is
    /// joined to its neighbours by straight lines. Throws FormatError.
    static Curve Parse(std::string_view text);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);

    /// 0 for a curve with no keys.
    float Evaluate(float time) const;
    float EndTime() const { return keys.empty() ? 0.f : keys.back().time; }
};

}  // namespace engine
