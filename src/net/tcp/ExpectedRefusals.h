#pragma once

#include <cstdint>

namespace QN::Core {

/// A refusal of this code to requests of this handler is one that their sender answers itself, such as a purchase
/// that the server finds the player short of: the message layer logs it as a warning, not as an error.
void ExpectRefusal(uint32_t handler, uint32_t code);

}  // namespace QN::Core
