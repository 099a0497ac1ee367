/*
 * Keeps one event for the whole process, built at first use.
 */
#include "engine/platform/LowMemory.h"

namespace engine {

Event<>& LowMemory::Warnings() {
    static Event<> warnings;
    return warnings;
}

}  // namespace engine
