#include "game/session/ServerRequests.h"

#include <stdexcept>

namespace {

// Set while the program's statics are made, before any run, and never changed after.
constinit const ServerRequests* gRequests = nullptr;

}  // namespace

ServerRequests::Source::Source(const ServerRequests& requests) {
    gRequests = &requests;
}

const ServerRequests& Server() {
    if (!gRequests) throw std::logic_error("no layer answers what the game asks of the game server");
    return *gRequests;
}
