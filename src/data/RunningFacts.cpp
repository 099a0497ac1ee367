#include "data/RunningFacts.h"

#include <stdexcept>

namespace {

// Set while the program's statics are made, before any run, and never changed after.
constinit const RunningFacts* gFacts = nullptr;

}  // namespace

RunningFacts::Source::Source(const RunningFacts& facts) {
    gFacts = &facts;
}

const RunningFacts& Facts() {
    if (!gFacts) throw std::logic_error("no layer answers what the records ask of the running game");
    return *gFacts;
}
