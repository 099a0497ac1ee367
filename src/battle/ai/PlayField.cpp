/*
 * Converts between world places and field fractions, using the bounds that CurrentBattle holds. X
 * depends on Y: SidesAt first finds the left and right edges at a height, and x is measured
 * between them.
 */
#include "battle/ai/PlayField.h"

#include "game/flow/CurrentBattle.h"

namespace {

struct Sides {
    float left;
    float right;
};

Sides SidesAt(float heightFraction) {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    // The Min values belong to the bottom and the Max values to the top: a left edge of -2 below
    // and -4 above is -3 halfway.
    return {LerpUnclamped(battle.mMinLeftScreenX_, battle.mMaxLeftScreenX_, heightFraction),
            LerpUnclamped(battle.mMinRightScreenX_, battle.mMaxRightScreenX_, heightFraction)};
}

/// A field that has not been measured has no size.
float FractionBetween(float from, float to, float value) {
    return from == to ? 0.f : (value - from) / (to - from);
}

}  // namespace

float PlayField::XAt(Vec2 fractions) {
    const Sides sides = SidesAt(fractions.y);
    return LerpUnclamped(sides.left, sides.right, fractions.x);
}

float PlayField::YAt(float fraction) {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    return LerpUnclamped(battle.mMinScreenY_, battle.mMaxScreenY_, fraction);
}

float PlayField::FractionOfY(float y) {
    return FractionBetween(YAt(0.f), YAt(1.f), y);
}

float PlayField::FractionOfX(Vec2 position) {
    // Clamped, unlike in XAt, so the two undo each other only at heights within the field.
    const Sides sides = SidesAt(Clamp01(FractionOfY(position.y)));
    return FractionBetween(sides.left, sides.right, position.x);
}
