/*
 * Keeps the registered event parts in one process-wide list, and has RunningFor pass each running
 * record through its kind's parts in turn.
 */
#include "backend/calendar/EventParts.h"

#include <deque>

#include "backend/calendar/EventKinds.h"
#include "backend/core/Handlers.h"

namespace backend {
namespace {

// Built on first use, since registrations at namespace scope may run before this file's globals
// exist. A deque's push_back moves no element, so pointers from Of stay valid.
std::deque<EventPart>& Parts() {
    static std::deque<EventPart> parts;
    return parts;
}

}  // namespace

void EventParts::Add(EventPart part) {
    Parts().push_back(part);
}

std::vector<const EventPart*> EventParts::Of(std::string_view kind) {
    std::vector<const EventPart*> found;
    for (const EventPart& part : Parts()) {
        if (part.kind == kind) found.push_back(&part);
    }
    return found;
}

std::vector<EventRun> RunningFor(Call& call, std::string_view kind) {
    std::vector<EventRun> runs = call.Events().Running(kind, call.Moment());
    const std::vector<const EventPart*> parts = EventParts::Of(kind);
    for (EventRun& run : runs) {
        if (!run.record) continue;
        std::shared_ptr<google::protobuf::Message> own;
        for (const EventPart* part : parts) {
            if (!part->personalise) continue;
            // One copy per run, made at the first part that personalises: later parts build on it.
            if (!own) {
                own.reset(run.record->New());
                own->CopyFrom(*run.record);
            }
            part->personalise(call, run, *own);
        }
        if (own) run.record = std::move(own);
    }
    return runs;
}

}  // namespace backend
