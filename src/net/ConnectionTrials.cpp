#include "net/ConnectionTrials.h"

#include <stdexcept>

namespace {

// Set while the program's statics are made, before any run, and never changed after.
constinit const ConnectionTrials* gTrials = nullptr;

}  // namespace

ConnectionTrials::Source::Source(const ConnectionTrials& trials) {
    gTrials = &trials;
}

const ConnectionTrials& ConnectionTrials::Current() {
    if (!gTrials) throw std::logic_error("no layer answers the connection's shortcuts");
    return *gTrials;
}
