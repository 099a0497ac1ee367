#include "services/sdk/desktop/PretendSheets.h"

#include <stdexcept>

namespace {

// Set while the program's statics are made, before any run, and never changed after.
constinit const PretendSheets* gSheets = nullptr;

}  // namespace

PretendSheets::Source::Source(const PretendSheets& sheets) {
    gSheets = &sheets;
}

const PretendSheets& PretendSheets::Current() {
    if (!gSheets) throw std::logic_error("no layer gives the desktop platform's sheets");
    return *gSheets;
}
