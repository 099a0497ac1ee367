#include "services/bundles/StageDownloads.h"

#include <stdexcept>

namespace {

// Set while the program's statics are made, before any run, and never changed after.
constinit const StageDownloads* gAnswers = nullptr;

}  // namespace

StageDownloads::Source::Source(const StageDownloads& answers) {
    gAnswers = &answers;
}

const StageDownloads& StageDownloads::Current() {
    if (!gAnswers) throw std::logic_error("no layer answers what the bundles ask of the game");
    return *gAnswers;
}
