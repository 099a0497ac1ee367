/*
 * Applies a comparison chosen as data to two numbers, and gives its operator as text for display.
 * Both switches fall through to a harmless default for a number cast to the enum from outside its
 * range.
 */
#include "engine/behaviour/Comparison.h"

#include "engine/core/data/Register.h"

namespace engine {

bool Holds(double left, Comparison comparison, double right, double tolerance) {
    switch (comparison) {
        case Comparison::eEqual:
            // Inclusive, so a tolerance of 0 still accepts equal numbers; with 0.5, 2 equals 2.5
            // but not 2.6.
            return std::abs(left - right) <= tolerance;
        case Comparison::eGreater:
            return left > right;
        case Comparison::eLess:
            return left < right;
        case Comparison::eGreaterOrEqual:
            return left >= right;
        case Comparison::eLessOrEqual:
            return left <= right;
    }
    return true;
}

std::string_view ComparisonText(Comparison comparison) {
    switch (comparison) {
        case Comparison::eEqual:
            return " == ";
        case Comparison::eGreater:
            return " > ";
        case Comparison::eLess:
            return " < ";
        case Comparison::eGreaterOrEqual:
            return " >= ";
        case Comparison::eLessOrEqual:
            return " <= ";
    }
    return {};
}

}  // namespace engine

REGISTER_ENUM(engine::Comparison, eEqual, eGreater, eLess, eGreaterOrEqual, eLessOrEqual);
