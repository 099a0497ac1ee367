// The event calendar that the back end reads: whatever a file holds, it is read or refused with a content fault, and
// the runs of every row it holds fall where they are asked for, whenever the server looks.

#include <fuzzer/FuzzedDataProvider.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "backend/calendar/Calendar.h"
#include "backend/calendar/EventKinds.h"
#include "backend/calendar/EventSync.h"
#include "engine/core/data/Xml.h"
#include "engine/platform/Folders.h"
#include "fuzz/Fuzz.h"

namespace {

using backend::Calendar;
using backend::CalendarMoment;
using backend::EventRun;

constexpr int64_t kDay = 86'400'000;

void Look(const Calendar& calendar, CalendarMoment at) {
    for (const auto& row : calendar.Rows()) {
        if (!row->kind) Fail("a row without its kind");
        for (const EventRun& run : calendar.Running(row->kind->name, at)) {
            if (!run.row || run.startMillis > at.nowMillis || run.endMillis <= at.nowMillis) {
                Fail("a running event that is not on now");
            }
        }
        if (const std::optional<EventRun> next = calendar.Next(row->kind->name, at)) {
            if (next->startMillis <= at.nowMillis) Fail("the next run has started already");
        }
        if (const std::optional<EventRun> run = calendar.RunOf(row->name, at)) {
            if (run->row != row.get()) Fail("a row's run is another row's");
        }
        const int64_t to = at.nowMillis + 7 * kDay;
        for (const EventRun& run : calendar.RunsBetween(row->kind->name, at.nowMillis, to, at.registeredMillis)) {
            if (run.endMillis <= at.nowMillis || run.startMillis >= to) Fail("a run outside the span asked for");
        }
    }
    for (const std::string_view set : backend::TimedDataSets()) {
        if (calendar.DataSetVersion(set, at) == 0) Fail("a data set's version is 0");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    CalendarMoment at{Calendar::kEpochMillis + input.ConsumeIntegralInRange<int64_t>(-30 * kDay, 400 * kDay), 0};
    at.registeredMillis = at.nowMillis - input.ConsumeIntegralInRange<int64_t>(0, 30 * kDay);
    const int64_t started = input.ConsumeIntegralInRange<int64_t>(0, 10 * kDay);
    const std::string text = input.ConsumeRemainingBytesAsString();
    std::shared_ptr<Calendar> calendar;
    try {
        calendar = Calendar::FromText(text);
    } catch (const engine::ContentError&) {
        return 0;
    }
    Look(*calendar, at);
    if (!calendar->Rows().empty()) {
        calendar->StartNow(calendar->Rows().front()->name, at.nowMillis,
                           started ? std::optional(started) : std::nullopt);
        Look(*calendar, at);
    }
    return 0;
}

std::vector<std::string> Seeds() {
    // The calendar's own files, each with the moment behind it, which nothing there
    // puts at the start of the span.
    std::vector<std::string> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(engine::BuiltInAssetFolder() / "calendar")) {
        std::ostringstream text;
        text << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        seeds.push_back(text.str() + std::string(13, '\0'));
    }
    seeds.push_back("event Duel  activity  every 7d  at 0d  for 2d12h\n  id: \"11\"\n" + std::string(13, '\x40'));
    return seeds;
}
