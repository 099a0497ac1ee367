#pragma once

#include <string_view>

namespace engine {

enum class Comparison { eEqual, eGreater, eLess, eGreaterOrEqual, eLessOrEqual };

/// The tolerance counts for eEqual alone. A number that is no Comparison holds always.
bool Holds(double left, Comparison comparison, double right, double tolerance = 0);
/// The operator between blanks, such as " >= ".
std::string_view ComparisonText(Comparison comparison);

}  // namespace engine
