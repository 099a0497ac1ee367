#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/Spline.h"
#include "engine/core/base/Math.h"

namespace engine {

/// Reads and writes something of up to four numbers. They are doubles so that large counts stay exact.
struct TweenedProperty {
    using Numbers = glm::dvec4;

    std::function<Numbers()> get;
    std::function<void(Numbers)> set;
    /// Degrees, which go to a goal by the shortest way.
    bool angles = false;

    static Numbers Of(double value) { return {value, 0, 0, 0}; }
    static Numbers Of(Vec2 value) { return {value, 0, 0}; }
    static Numbers Of(Vec3 value) { return {value, 0}; }
    static Numbers Of(Color value) { return {value.r, value.g, value.b, value.a}; }
    static Color ToColor(Vec4 numbers) { return {numbers.r, numbers.g, numbers.b, numbers.a}; }

    /// One of the numbers alone, leaving the others to whoever else changes them.
    TweenedProperty Only(int index) const;
};

/// How a tween's progress changes a property.
class Motion {
public:
    using Numbers = TweenedProperty::Numbers;

    /// In a straight line to a goal.
    static std::unique_ptr<Motion> To(TweenedProperty property, Numbers goal);
    /// From the start value through the points.
    static std::unique_ptr<Motion> Along(TweenedProperty property, std::vector<Vec3> points, Spline::Shape shape);
    /// Through offsets from the start value, evenly spaced in time, and back to it.
    static std::unique_ptr<Motion> Wobble(TweenedProperty property, std::vector<Vec3> offsets);
    /// Reports each step from one progress to the next, and has no value of its own.
    static std::unique_ptr<Motion> InSteps(std::function<void(float from, float to)> step);
    /// Both on one play head, the first shown first.
    static std::unique_ptr<Motion> Together(std::unique_ptr<Motion> first, std::unique_ptr<Motion> second);

    virtual ~Motion() = default;

    virtual void Show(float progress) = 0;
    /// Goes back to the start; or else makes the same change again, from wherever the property is when next shown.
    virtual void Rearm(bool fromPresent) = 0;
    /// Swaps start and goal, where there is a goal.
    virtual void Reverse() {}

    bool relative = false;
    bool snap = false;
};

}  // namespace engine
