#pragma once

#include <google/protobuf/message.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

struct EventKind;

/// A row of the calendar: a named event of one kind, when it runs, and its record as the client reads it.
struct CalendarRow {
    /// Unique in the calendar, as in "LuckyChest"; what `StartNow` and `--start-event` take.
    std::string name;
    const EventKind* kind = nullptr;
    /// Runs start at the calendar's epoch (or the player's registration) + `atMillis` + k * `everyMillis`, and last
    /// `forMillis`. With `everyMillis` 0 the row runs once.
    int64_t everyMillis = 0;
    int64_t atMillis = 0;
    int64_t forMillis = 0;
    /// A row written `every year at 12-18`: its runs start on that date of each year, 00:00 UTC, in place of the
    /// epoch's rhythm, and `everyMillis` and `atMillis` are 0. The month counts from 1; 0 for a row of a fixed period.
    unsigned yearlyMonth = 0;
    unsigned yearlyDay = 0;
    /// Counted from the player's registration rather than the epoch: a new player's event.
    bool fromRegistration = false;
    /// The record without its times; null for a kind that has no record on the wire.
    std::shared_ptr<const google::protobuf::Message> record;
    /// What only the server reads, from the row's `name=value` words.
    std::map<std::string, std::string, std::less<>> params;
    /// Where the row was written, for messages.
    std::string origin;

    std::string Param(std::string_view key, std::string_view fallback = {}) const;
    int64_t IntParam(std::string_view key, int64_t fallback = 0) const;
    bool Yearly() const { return yearlyMonth != 0; }
};

/// One run of a row: when it starts and ends, and its record with those times put in, in its kind's units.
struct EventRun {
    const CalendarRow* row = nullptr;
    int64_t startMillis = 0;
    int64_t endMillis = 0;
    /// Started by `StartNow` rather than by the rotation.
    bool startedNow = false;
    /// Null for a kind that has no record.
    std::shared_ptr<const google::protobuf::Message> record;

    /// The record as its wire type, which must be the kind's.
    template <class T>
    const T& Record() const {
        return dynamic_cast<const T&>(*record);
    }
    /// The same for every player and every ask while the run lasts; a new run has another.
    uint64_t Id() const;
};

/// The time of an ask: the server's now, and the player's registration for the rows counted from it.
struct CalendarMoment {
    int64_t nowMillis = 0;
    int64_t registeredMillis = 0;
};

/// "7d", "2d12h", "90m", "-3h", "45s": a length of time, in ms. Nothing for anything else.
std::optional<int64_t> ParseDuration(std::string_view text);

/// The events that the server runs, from the rows of `content/calendar/`. The rows rotate from the epoch, so that a
/// week of play meets every event, but for the festivals, which come once a year in their season; a test or an
/// operator starts one now beside its rotation. Safe on any thread.
class Calendar {
public:
    /// Monday 1 January 2024, 00:00 UTC, where every rotation starts.
    static constexpr int64_t kEpochMillis = 1'704'067'200'000;

    Calendar() = default;
    /// Reads every `.calendar` file in the folder. Throws engine::ContentError, with file and line, on a fault.
    static std::shared_ptr<Calendar> Load(const std::filesystem::path& folder);
    /// One file's text, as tests write it. Throws as Load does.
    static std::shared_ptr<Calendar> FromText(std::string_view text, std::string_view fileName = "test.calendar");

    /// The runs of that kind that are on now, earliest first.
    std::vector<EventRun> Running(std::string_view kind, CalendarMoment at) const;
    /// The first run of that kind that starts after now.
    std::optional<EventRun> Next(std::string_view kind, CalendarMoment at) const;
    /// The named row's run that is on now.
    std::optional<EventRun> RunOf(std::string_view rowName, CalendarMoment at) const;
    /// Every run of that kind that overlaps [from, to), earliest first, as a handler that catches up on what it
    /// missed while the player was away reads them.
    std::vector<EventRun> RunsBetween(std::string_view kind, int64_t fromMillis, int64_t toMillis,
                                      int64_t registeredMillis = 0) const;

    const CalendarRow* Row(std::string_view name) const;
    const std::vector<std::unique_ptr<CalendarRow>>& Rows() const { return mRows_; }

    /// Runs the named row from `nowMillis` for its usual length, or `forMillis`, beside its rotation. Throws
    /// std::invalid_argument when no row has that name.
    void StartNow(std::string_view rowName, int64_t nowMillis, std::optional<int64_t> forMillis = {});
    /// Ends what StartNow started.
    void ClearStarted();

    /// What a timed data set sends, as its version tells the client: it changes whenever a run of that set starts or
    /// ends, or a row's record is edited. Never 0.
    int64_t DataSetVersion(std::string_view dataSet, CalendarMoment at) const;
    /// Whatever the rows hold, for the versions.
    uint64_t ContentHash() const { return mContentHash_; }

    /// Where the asset server serves files, such as "http://127.0.0.1:4711/assets": a record's text that holds
    /// "{assets}" gets it in its place, as a dynamic offer's picture does.
    void SetAssetRoot(std::string root);

    /// Adds a row, as the files do; for the loader and for tests.
    void Add(std::unique_ptr<CalendarRow> row);

private:
    struct Started {
        const CalendarRow* row;
        int64_t startMillis;
        int64_t endMillis;
    };
    std::vector<EventRun> Runs(const CalendarRow& row, int64_t fromMillis, int64_t toMillis,
                               int64_t registeredMillis) const;
    EventRun MakeRun(const CalendarRow& row, int64_t start, int64_t end, bool startedNow) const;

    std::vector<std::unique_ptr<CalendarRow>> mRows_;
    uint64_t mContentHash_ = 0;
    mutable std::mutex mMutex_;
    std::vector<Started> mStarted_;
    std::string mAssetRoot_;
};

}  // namespace backend
