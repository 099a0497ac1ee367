#pragma once

/// The comparisons that conditions make, and the units in which the AI table counts.
class AIUtil {
public:
    /// `eModulo` holds when the first value is a multiple of the second; `eNull` never holds.
    enum OptSymbol : int { eNull, eEqual, eNotEqual, eGreater, eGreaterEqual, eLess, eLessEqual, eModulo };

    static constexpr float kFramesPerSecond = 60.f;
    /// World units in a distance of 1.
    static constexpr float kDistanceUnit = 0.0037f;

    static bool GetValueByOptSymbol(OptSymbol symbol, int one, int two);
    static bool GetValueByOptSymbol(OptSymbol symbol, float one, float two);
    /// Compares `one` with that percentage of `two`, truncated. `eModulo` never holds.
    static bool GetPercentValueByOptSymbol(OptSymbol symbol, int one, int two, int percent);

    static float SecondsOf(int frames) { return static_cast<float>(frames) / kFramesPerSecond; }
};
