#pragma once

#include <cstdint>

namespace backend {

/// Whole days away after which a login counts as a return, and from which the larger welcome-back gift is due, as
/// the client reckons them.
inline constexpr int kComeBackDays = 7;
inline constexpr int kLongAbsenceDays = 41;

}  // namespace backend
