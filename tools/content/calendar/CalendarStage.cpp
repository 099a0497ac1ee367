#include "content/build/ContentBuild.h"

// The back end's calendar goes among the assets as it is written; contrail-check reads it with the back end's own
// reader, which knows every kind of event and its record.

namespace content {
namespace {

constexpr int kCalendarStageOrder = 11;

void PlanCalendar(ContentBuild& build) {
    for (const fs::path& source : build.Sources("calendar", ".calendar")) {
        const fs::path name = "calendar" / source.filename();
        build.AddJob(name, {source},
                     [source, name](Outputs& outputs) { outputs.WriteAsset(name, ContentBuild::Read(source)); });
    }
}

const Stage kStage("calendar", kCalendarStageOrder, PlanCalendar);

}  // namespace
}  // namespace content
