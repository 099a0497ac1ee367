/*
 * Turns a question that has no answer here into an exception.
 */
#include "support/net/answers/NetHostStandIn.h"

#include <stdexcept>

void NetHostStandIn::Refuse(const char* asked) {
    throw std::logic_error(fmt::format("the network layer's tests have no game to answer {}", asked));
}
