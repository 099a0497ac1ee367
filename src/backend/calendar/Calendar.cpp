/*
 * Turns calendar text into rows and answers which runs of those rows are on, or come next, at a
 * given moment. Load and FromText split the text into statements, check each one into a
 * CalendarRow and hand it to Add, which also folds it into a content hash. Nothing is scheduled
 * ahead: Runs works out starts by arithmetic for the span asked about, and MakeRun stamps a copy
 * of the row's record for each run. The other queries rest on Runs. The mutex guards just the runs
 * started by hand and the asset root, so rows must all be added before threads share a calendar.
 */
#include "backend/calendar/Calendar.h"

#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/timestamp.pb.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>

#include "backend/calendar/EventKinds.h"
#include "engine/core/data/Xml.h"

namespace backend {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

/// Runs that a single ask may walk through, so that a tiny period over a long span stays cheap.
constexpr int64_t kMostRuns = 100'000;

// Takes the hash so far and returns the next, so calls can be nested to cover several fields. The
// order of the fields is part of the result. Each byte is mixed in before the multiplication, as
// in FNV-1a.
uint64_t Fnv(uint64_t hash, std::string_view bytes) {
    for (const unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// Hashes the eight bytes as they lie in memory, so the result depends on the machine's byte order.
uint64_t Fnv(uint64_t hash, int64_t value) {
    return Fnv(hash, std::string_view(reinterpret_cast<const char*>(&value), sizeof value));
}

// The 64-bit FNV offset basis, where every chain of hashes begins.
constexpr uint64_t kFnvStart = 0xcbf29ce484222325ULL;

// Unix time has no leap seconds, so each UTC day has this length.
constexpr int64_t kDayMillis = 86'400'000;
/// The last year in which a yearly row runs; its first is 1970.
constexpr int kLastYear = 9999;

/// The start of that date, 00:00 UTC, in Unix ms.
int64_t DateMillis(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    // sys_days counts days from 1970-01-01, so 1970-01-02 gives 1 and the method returns
    // 86,400,000. The date must exist; DateOfYear sees to that for yearly rows.
    const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    return int64_t{date.time_since_epoch().count()} * kDayMillis;
}

/// The year, in UTC, of that moment, within the years that yearly rows count.
int YearOf(int64_t millis) {
    using namespace std::chrono;
    // Moments before 1970 count as 1970 and later ones than the last year as 9999. Without this
    // bound, a far-off moment would leave the range that a chrono year can hold.
    const int64_t clamped = std::clamp<int64_t>(millis, 0, DateMillis(kLastYear, 12, 31));
    const year_month_day date{floor<days>(sys_time<milliseconds>(milliseconds{clamped}))};
    return static_cast<int>(date.year());
}

/// "12-18": a month and a day of it that every year has, so not 29 February. Nothing for anything else.
std::optional<std::pair<unsigned, unsigned>> DateOfYear(std::string_view text) {
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    unsigned month = 0, day = 0;
    const std::string_view monthText = text.substr(0, dash), dayText = text.substr(dash + 1);
    const auto monthRead = std::from_chars(monthText.data(), monthText.data() + monthText.size(), month);
    const auto dayRead = std::from_chars(dayText.data(), dayText.data() + dayText.size(), day);
    // Each number must use up its whole part. So "12-18x" fails, and so does "12-18-3", whose day
    // part is "18-3".
    if (monthRead.ec != std::errc() || monthRead.ptr != monthText.data() + monthText.size() ||
        dayRead.ec != std::errc() || dayRead.ptr != dayText.data() + dayText.size()) {
        return std::nullopt;
    }
    // Has to come before the chrono types are built: they keep a month or day in a small type,
    // where 268 could wrap round to 12 and pass as December.
    if (month == 0 || day == 0 || month > 12 || day > 31) return std::nullopt;
    // A year with no 29 February holds only the dates that every year has.
    const std::chrono::year_month_day date{std::chrono::year{2023} / std::chrono::month{month} / std::chrono::day{day}};
    // Refuses days that the month lacks, such as 04-31.
    if (!date.ok()) return std::nullopt;
    return std::pair{month, day};
}

// Division that rounds down instead of towards zero, so moments before the epoch fall into the
// right unit. For -1500 and 1000 the quotient is -1 with a remainder, the signs differ, and the
// result is -2.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t quotient = a / b;
    return quotient - ((a % b != 0) && ((a < 0) != (b < 0)));
}

/// Without the blanks that part words: a line that is only those, or a comment after them, holds no statement.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

/// The words of a statement, up to a lone "#".
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream stream{std::string(line)};
    for (std::string word; stream >> word;) {
        // The test looks at the word's first character, so "#note" ends the statement too, while
        // "a#b" stays a word.
        if (word.starts_with('#')) break;
        words.push_back(word);
    }
    return words;
}

// Writes a moment in whatever type the field has. An empty name means the kind has no such field,
// and nothing is written. A name that the record lacks is a logic_error rather than a
// ContentError, as the name comes from the kind and not from the calendar's text.
void SetTime(Message& record, std::string_view fieldName, int64_t millis, TimeUnit unit, std::string_view origin) {
    if (fieldName.empty()) return;
    const FieldDescriptor* field = record.GetDescriptor()->FindFieldByName(std::string(fieldName));
    if (!field || field->is_repeated()) {
        throw std::logic_error(std::string(origin) + ": the record has no time field " + std::string(fieldName));
    }
    const int64_t value = unit == TimeUnit::eSeconds ? FloorDiv(millis, 1000) : millis;
    const auto* reflection = record.GetReflection();
    switch (field->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT64:
            reflection->SetInt64(&record, field, value);
            break;
        case FieldDescriptor::CPPTYPE_UINT64:
            // A negative moment becomes 0; the cast alone would turn it into a huge number.
            reflection->SetUInt64(&record, field, static_cast<uint64_t>(std::max<int64_t>(value, 0)));
            break;
        case FieldDescriptor::CPPTYPE_INT32:
            // Values out of range stop at the nearest limit instead of wrapping.
            reflection->SetInt32(&record, field,
                                 static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                                          std::numeric_limits<int32_t>::max())));
            break;
        case FieldDescriptor::CPPTYPE_UINT32:
            reflection->SetUInt32(
                &record, field,
                static_cast<uint32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<uint32_t>::max())));
            break;
        case FieldDescriptor::CPPTYPE_STRING:
            reflection->SetString(&record, field, std::to_string(value));
            break;
        case FieldDescriptor::CPPTYPE_MESSAGE: {
            // A message field is taken to be a Timestamp. It holds both seconds and nanos, so the
            // unit plays no part here.
            auto& stamp = static_cast<google::protobuf::Timestamp&>(*reflection->MutableMessage(&record, field));
            stamp.set_seconds(FloorDiv(millis, 1000));
            // Since the seconds are rounded down, the rest is never negative, as Timestamp
            // demands: -1500 ms becomes -2 s and 500,000,000 ns.
            stamp.set_nanos(static_cast<int32_t>((millis - FloorDiv(millis, 1000) * 1000) * 1'000'000));
            break;
        }
        default:
            throw std::logic_error(std::string(origin) + ": a time field of no number type");
    }
}

/// Names the run in its record: by its start in the record's unit, or where the field has only 32 bits, by the hours
/// from the epoch to its start, counted from 1.
void PutRunId(Message& record, std::string_view fieldName, int64_t start, TimeUnit unit, std::string_view origin) {
    if (fieldName.empty()) return;
    const FieldDescriptor* field = record.GetDescriptor()->FindFieldByName(std::string(fieldName));
    // A field that the record lacks counts as not narrow, so it reaches SetTime, which reports it.
    const bool narrow = field && (field->cpp_type() == FieldDescriptor::CPPTYPE_INT32 ||
                                  field->cpp_type() == FieldDescriptor::CPPTYPE_UINT32);
    if (!narrow) return SetTime(record, fieldName, start, unit, origin);
    constexpr int64_t kHourMillis = 3'600'000;
    // A start 90 minutes after kEpochMillis gives 1 whole hour, so id 2. Starts at or before the
    // epoch get 1, which keeps the id above zero.
    const int64_t hours = std::max<int64_t>(FloorDiv(start - Calendar::kEpochMillis, kHourMillis) + 1, 1);
    // SetTime divides by 1000 for seconds, so the factor here makes the plain count of hours
    // arrive in the field.
    SetTime(record, fieldName, hours * 1000, TimeUnit::eSeconds, origin);
}

/// Puts the asset server's root in place of "{assets}" in the record's texts, at its top level.
void PutAssetRoot(Message& record, const std::string& root) {
    constexpr std::string_view kMark = "{assets}";
    const auto* descriptor = record.GetDescriptor();
    const auto* reflection = record.GetReflection();
    for (int index = 0; index < descriptor->field_count(); ++index) {
        const FieldDescriptor* field = descriptor->field(index);
        if (field->cpp_type() != FieldDescriptor::CPPTYPE_STRING || field->is_repeated()) continue;
        std::string text = reflection->GetString(record, field);
        // Fields without the mark are not written back, so a field that was unset stays unset. One
        // mark is replaced in each text, the first.
        if (const size_t at = text.find(kMark); at != std::string::npos) {
            text.replace(at, kMark.size(), root);
            reflection->SetString(&record, field, text);
        }
    }
}

// Protobuf reports parse errors through callbacks. This keeps what it reports until the parser has
// returned, and ThrowIfAny then turns it into a ContentError at a line of the calendar file.
class RecordErrors final : public google::protobuf::io::ErrorCollector {
public:
    RecordErrors(std::string file, int firstLine) : mFile_(std::move(file)), mFirstLine_(firstLine) {}

    void AddError(int line, int, const std::string& message) override {
        if (mFault_.empty()) mFault_ = message, mLine_ = mFirstLine_ + line;
    }
    void AddWarning(int, int, const std::string&) override {}

    void ThrowIfAny() const {
        if (!mFault_.empty()) throw engine::ContentError(mFile_, mLine_, "the record cannot be read: " + mFault_);
    }

private:
    std::string mFile_;
    int mFirstLine_;
    std::string mFault_;
    int mLine_ = 0;
};

// One row before it is understood: the words of its unindented line, and the indented lines below
// it joined as the text of its record. bodyLine is 0 while there is no body.
struct Statement {
    int line = 0;
    std::vector<std::string> words;
    std::string body;
    int bodyLine = 0;
};

std::vector<Statement> Statements(std::string_view text, const std::string& file) {
    std::vector<Statement> statements;
    int number = 0;
    for (size_t position = 0; position < text.size();) {
        // A last line without a newline ends at the end of the text.
        const size_t end = std::min(text.find('\n', position), text.size());
        const std::string_view line = text.substr(position, end - position);
        position = end + 1;
        ++number;
        const std::string_view trimmed = Trim(line);
        if (trimmed.empty() || trimmed.starts_with('#')) {
            // Kept in a body that has started, so that its lines keep their numbers.
            if (!statements.empty() && !statements.back().body.empty()) statements.back().body += '\n';
            continue;
        }
        // Tested on the untrimmed line, because indentation alone ties a line to the row above it.
        // Blank lines and comments do not end a body.
        if (line.front() == ' ' || line.front() == '\t') {
            if (statements.empty()) throw engine::ContentError(file, number, "an indented line belongs to no row");
            Statement& owner = statements.back();
            if (owner.body.empty()) owner.bodyLine = number;
            owner.body.append(line);
            owner.body += '\n';
            continue;
        }
        // The line is neither blank nor a comment, so there is at least one word. ReadRow relies
        // on that when it looks at the first.
        statements.push_back({number, Words(line), {}, 0});
    }
    return statements;
}

// Reads the length that follows a keyword. `at` must be at least 1, as the message for a missing
// length names the word before it.
int64_t DurationWord(const std::vector<std::string>& words, size_t at, const std::string& file, int line) {
    if (at >= words.size()) throw engine::ContentError(file, line, "'" + words[at - 1] + "' needs a length");
    const std::optional<int64_t> length = ParseDuration(words[at]);
    if (!length) throw engine::ContentError(file, line, "'" + words[at] + "' is no length, such as 7d or 12h");
    return *length;
}

// Builds a row in stages: the words first, then the rules that need several of them together, then
// the record, and last the kind's own check, which thus sees a finished row. The first fault
// throws, so no half-read row gets out.
std::unique_ptr<CalendarRow> ReadRow(const Statement& statement, const std::string& file) {
    const std::vector<std::string>& words = statement.words;
    const int line = statement.line;
    if (words.front() != "event") {
        throw engine::ContentError(file, line, "a statement is 'event NAME KIND every ... at ... for ...'");
    }
    if (words.size() < 3) throw engine::ContentError(file, line, "a row needs its name and its kind");
    auto row = std::make_unique<CalendarRow>();
    row->name = words[1];
    row->origin = file + ":" + std::to_string(line);
    row->kind = FindEventKind(words[2]);
    if (!row->kind) throw engine::ContentError(file, line, "no kind of event is called '" + words[2] + "'");
    bool hasFor = false;
    bool yearly = false;
    for (size_t at = 3; at < words.size(); ++at) {
        const std::string& word = words[at];
        // Must come before the plain 'every', which would try to read "year" as a length and
        // refuse it.
        if (word == "every" && at + 1 < words.size() && words[at + 1] == "year") {
            yearly = true;
            ++at;
        } else if (word == "every") {
            // The increment also moves the loop past the length, so that it is not read again as a
            // word of its own.
            row->everyMillis = DurationWord(words, ++at, file, line);
        } else if (word == "at" && at + 1 < words.size() && words[at + 1].find('-') != std::string::npos &&
                   !words[at + 1].starts_with('-')) {
            // A dash inside the word marks a date, as in "12-18". A dash in front marks a negative
            // length, which is read as one below and refused by a later check.
            const std::optional<std::pair<unsigned, unsigned>> date = DateOfYear(words[++at]);
            if (!date) {
                throw engine::ContentError(file, line,
                                           "'" + words[at] + "' is no date of every year, such as 12-18 (month-day)");
            }
            std::tie(row->yearlyMonth, row->yearlyDay) = *date;
        } else if (word == "at") {
            row->atMillis = DurationWord(words, ++at, file, line);
        } else if (word == "for") {
            row->forMillis = DurationWord(words, ++at, file, line);
            hasFor = true;
        } else if (word == "from") {
            if (at + 1 >= words.size() || words[at + 1] != "registration") {
                throw engine::ContentError(file, line, "'from' takes only 'registration'");
            }
            row->fromRegistration = true;
            ++at;
        } else if (const size_t equals = word.find('='); equals != std::string::npos && equals > 0) {
            // Splits at the first "=", so "a=b=c" has the key "a" and the value "b=c". The value
            // may be empty, the key may not.
            row->params.emplace(word.substr(0, equals), word.substr(equals + 1));
        } else {
            throw engine::ContentError(file, line, "'" + word + "' means nothing here");
        }
    }
    if (!hasFor || row->forMillis <= 0) throw engine::ContentError(file, line, "a row needs a positive 'for'");
    // `yearly` says that the words 'every year' were there, Yearly() that the row holds a date.
    // Both "every year at 12h" and "every 7d at 12-18" are refused here.
    if (yearly != row->Yearly()) {
        throw engine::ContentError(file, line,
                                   yearly ? "a row that runs every year starts on a date of it, such as 'at 12-18'"
                                          : "a date of the year is for a row that runs 'every year'");
    }
    // Runs takes a yearly row's starts from its date alone, so a period or an offset beside it
    // would have no effect.
    if (yearly && (row->everyMillis != 0 || row->atMillis != 0 || row->fromRegistration)) {
        throw engine::ContentError(file, line, "a row that runs every year has no other 'every', 'at' or 'from'");
    }
    // 365 days is the shortest gap between two yearly starts, so runs of one row cannot overlap.
    if (yearly && row->forMillis > 365 * kDayMillis) {
        throw engine::ContentError(file, line, "a run may not last longer than its period");
    }
    if (row->everyMillis < 0 || row->atMillis < 0) throw engine::ContentError(file, line, "no length may be negative");
    // Equal lengths are allowed: an end is exclusive, so each run stops just as the next begins.
    // Without a period the row runs once, and this limit does not apply.
    if (row->everyMillis > 0 && row->forMillis > row->everyMillis) {
        throw engine::ContentError(file, line, "a run may not last longer than its period");
    }
    if (row->kind->longestMillis > 0 && row->forMillis > row->kind->longestMillis) {
        throw engine::ContentError(
            file, line, "a run of this kind lasts at most " + std::to_string(row->kind->longestMillis / 1000) + " s");
    }

    if (row->kind->record) {
        // The kind gives its message type as a prototype, and New() makes an empty message of that
        // type for this row.
        const Message* prototype = row->kind->record();
        std::unique_ptr<Message> record(prototype->New());
        // The parser counts lines from 0.
        RecordErrors errors(file, statement.bodyLine > 0 ? statement.bodyLine : line);
        google::protobuf::TextFormat::Parser parser;
        parser.RecordErrorsTo(&errors);
        const bool read = parser.ParseFromString(statement.body, record.get());
        // Comes before the test of `read`, because a collected error has a message and a line, and
        // the general one below does not.
        errors.ThrowIfAny();
        if (!read) throw engine::ContentError(file, line, "the record cannot be read");
        row->record = std::move(record);
    } else if (!Trim(statement.body).empty()) {
        // Refused so that text under such a row is not dropped in silence.
        throw engine::ContentError(file, statement.bodyLine, "this kind has no record on the wire");
    }
    if (row->kind->check) {
        if (const std::string fault = row->kind->check(*row); !fault.empty()) {
            throw engine::ContentError(file, line, fault);
        }
    }
    return row;
}

std::string ReadFile(const std::filesystem::path& file) {
    // Binary mode leaves any "\r" in the text; Trim and Words treat it as a blank.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw std::runtime_error("the back end cannot read " + file.string());
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

void ReadInto(Calendar& calendar, std::string_view text, const std::string& file) {
    for (const Statement& statement : Statements(text, file)) {
        std::unique_ptr<CalendarRow> row = ReadRow(statement, file);
        // Every file of a folder is read into the same calendar, so a name must be unique across
        // all of them, not just within one. Row, StartNow and the run ids count on that.
        if (calendar.Row(row->name)) {
            throw engine::ContentError(file, statement.line, "another row is called '" + row->name + "'");
        }
        calendar.Add(std::move(row));
    }
}

}  // namespace

// Adds up pairs of a number and a unit: "1d12h" is 86,400,000 + 43,200,000 = 129,600,000. A
// leading minus applies to the whole sum. Units may come in any order. Text that is empty, only a
// minus, or has a number without its unit gives nothing.
std::optional<int64_t> ParseDuration(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int64_t total = 0;
    while (!text.empty()) {
        int64_t amount = 0;
        const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), amount);
        // A number that reaches the end of the text has no unit, and there would be no character
        // for the switch to read. The test for a negative amount refuses a second sign, as in
        // "1d-2h".
        if (fault != std::errc() || amount < 0 || end == text.data() + text.size()) return std::nullopt;
        int64_t unit = 0;
        switch (*end) {
            case 'd':
                unit = 86'400'000;
                break;
            case 'h':
                unit = 3'600'000;
                break;
            case 'm':
                unit = 60'000;
                break;
            case 's':
                unit = 1000;
                break;
            default:
                return std::nullopt;
        }
        // A hundred years is more than any event or shift needs.
        if (amount > 36'500 * 86'400'000LL / unit) return std::nullopt;
        // Cannot overflow: the test above divides the limit instead of multiplying the amount, so
        // both the product and the total so far are at most 3,153,600,000,000.
        total += amount * unit;
        if (total > 36'500 * 86'400'000LL) return std::nullopt;
        text.remove_prefix(static_cast<size_t>(end - text.data()) + 1);
    }
    return negative ? -total : total;
}

// The fallback is for a missing key alone; "key=" gives the empty text.
std::string CalendarRow::Param(std::string_view key, std::string_view fallback) const {
    const auto found = params.find(key);
    return std::string(found == params.end() ? fallback : std::string_view(found->second));
}

// The whole value must be a number that fits. "12x" gives the fallback just as a missing key does,
// so a caller that must tell them apart has to look at Param.
int64_t CalendarRow::IntParam(std::string_view key, int64_t fallback) const {
    const auto found = params.find(key);
    if (found == params.end()) return fallback;
    int64_t value = 0;
    const std::string& text = found->second;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    return fault == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// Made of the row's name and the start, so it stays the same from one ask to the next and after a
// reload. The end is left out: a run that changes only its length keeps its id.
uint64_t EventRun::Id() const {
    return Fnv(Fnv(kFnvStart, row ? std::string_view(row->name) : std::string_view()), startMillis);
}

std::shared_ptr<Calendar> Calendar::Load(const std::filesystem::path& folder) {
    auto calendar = std::make_shared<Calendar>();
    // No folder means an empty calendar, not an error.
    if (!std::filesystem::is_directory(folder)) return calendar;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".calendar") files.push_back(entry.path());
    }
    // A directory is listed in no fixed order. Sorting keeps the order of the rows the same from
    // load to load, and with it the content hash, which depends on that order.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files) ReadInto(*calendar, ReadFile(file), file.filename().string());
    return calendar;
}

// The file name is used just for error messages and the rows' origin; nothing is opened.
std::shared_ptr<Calendar> Calendar::FromText(std::string_view text, std::string_view fileName) {
    auto calendar = std::make_shared<Calendar>();
    ReadInto(*calendar, text, std::string(fileName));
    return calendar;
}

// Takes over the row and chains all that shapes its runs onto the content hash, where 0 stands for
// no rows yet. A new field that changes what a run holds belongs in this chain, or DataSetVersion
// will not notice it. Names are not compared here; ReadInto does that first.
void Calendar::Add(std::unique_ptr<CalendarRow> row) {
    uint64_t hash = Fnv(mContentHash_ ? mContentHash_ : kFnvStart, row->name);
    hash = Fnv(hash, row->kind ? row->kind->name : std::string_view());
    for (const int64_t value : {row->everyMillis, row->atMillis, row->forMillis, int64_t{row->fromRegistration},
                                int64_t{row->yearlyMonth}, int64_t{row->yearlyDay}}) {
        hash = Fnv(hash, value);
    }
    for (const auto& [key, value] : row->params) hash = Fnv(Fnv(hash, key), value);
    if (row->record) hash = Fnv(hash, row->record->SerializeAsString());
    mContentHash_ = hash;
    // Rows are held by pointer, so their addresses last as the list grows. Runs and the started
    // entries point at them, and must not outlive the calendar.
    mRows_.push_back(std::move(row));
}

const CalendarRow* Calendar::Row(std::string_view name) const {
    for (const auto& row : mRows_) {
        if (row->name == name) return row.get();
    }
    return nullptr;
}

// Each run gets its own copy of the row's record, so the times and texts written here never reach
// the row or another run. For a row without a record, the run has none either.
EventRun Calendar::MakeRun(const CalendarRow& row, int64_t start, int64_t end, bool startedNow) const {
    EventRun run{.row = &row, .startMillis = start, .endMillis = end, .startedNow = startedNow};
    if (row.record) {
        std::shared_ptr<Message> record(row.record->New());
        record->CopyFrom(*row.record);
        // A kind with putTimes writes the times itself, and its start and end fields are then not
        // used. The run id and the asset root are still filled in below.
        if (row.kind->putTimes) {
            row.kind->putTimes(*record, run);
        } else {
            SetTime(*record, row.kind->startField, start, row.kind->unit, row.origin);
            SetTime(*record, row.kind->endField, end, row.kind->unit, row.origin);
        }
        PutRunId(*record, row.kind->runIdField, start, row.kind->unit, row.origin);
        {
            const std::lock_guard lock(mMutex_);
            if (!mAssetRoot_.empty()) PutAssetRoot(*record, mAssetRoot_);
        }
        run.record = std::move(record);
    }
    return run;
}

// Gives the runs that overlap the span from `fromMillis` up to but not including `toMillis`, by
// start. The rotation's runs are computed, and those that were started by hand are laid over them.
std::vector<EventRun> Calendar::Runs(const CalendarRow& row, int64_t fromMillis, int64_t toMillis,
                                     int64_t registeredMillis) const {
    std::vector<Started> started;
    {
        // The entries are copied so that the mutex is free again before MakeRun, which takes it
        // too. A StartNow in the meantime does not change this answer halfway.
        const std::lock_guard lock(mMutex_);
        for (const Started& each : mStarted_) {
            if (each.row == &row) started.push_back(each);
        }
    }
    std::vector<EventRun> runs;
    const auto add = [&](int64_t start, int64_t end) {
        // A run started now stands in for the rotation's runs that it overlaps.
        for (const Started& each : started) {
            // The rotation's run goes as a whole, not just the part that is covered. With a run
            // from 10:00 to 12:00 and one started at 11:00 for 30 minutes, only 11:00 to 11:30 is
            // left. A run that ends exactly at 11:00 stays.
            if (start < each.endMillis && each.startMillis < end) return;
        }
        if (start < toMillis && end > fromMillis) runs.push_back(MakeRun(row, start, end, false));
    };
    if (row.fromRegistration && registeredMillis <= 0) {
        // No player, no registration to count from.
    } else if (row.Yearly()) {
        // From the year in which a run that is still on at `fromMillis` may have started.
        for (int year = YearOf(fromMillis - row.forMillis); year <= kLastYear; ++year) {
            // For a row at 12-18 that lasts 20 days, asked about on 3 January 2025, the walk
            // begins from 14 December 2024, so in 2024. That year's run lasts until 7 January and
            // is found.
            const int64_t start = DateMillis(year, row.yearlyMonth, row.yearlyDay);
            // Starts grow with the year, so no later one can fall in the span.
            if (start >= toMillis) break;
            add(start, start + row.forMillis);
        }
    } else if (const int64_t base = (row.fromRegistration ? registeredMillis : kEpochMillis) + row.atMillis;
               row.everyMillis <= 0) {
        // A row without a period has this one run, which `add` drops if it is outside the span.
        add(base, base + row.forMillis);
    } else {
        // The first run that may still be on at `fromMillis`; a registration's rows start with their first period.
        int64_t index = FloorDiv(fromMillis - row.forMillis - base, row.everyMillis) + 1;
        // With a period of 7 days, runs of 2 days and a base at day 0, asking from day 8 gives
        // floor(6 / 7) + 1 = 1, the run from day 7 to 9. From day 9 it gives 2, as that run has
        // just ended. Other rows may have a negative index, since their rotation also reaches back
        // before the base.
        if (row.fromRegistration) index = std::max<int64_t>(index, 0);
        for (int64_t walked = 0; walked < kMostRuns; ++walked, ++index) {
            const int64_t start = base + index * row.everyMillis;
            if (start >= toMillis) break;
            add(start, start + row.forMillis);
        }
    }
    for (const Started& each : started) {
        if (each.startMillis < toMillis && each.endMillis > fromMillis) {
            runs.push_back(MakeRun(row, each.startMillis, each.endMillis, true));
        }
    }
    // Started runs were added last and have to be put in their place. Next relies on this order
    // when it stops at the first later start.
    std::sort(runs.begin(), runs.end(),
              [](const EventRun& a, const EventRun& b) { return a.startMillis < b.startMillis; });
    return runs;
}

std::vector<EventRun> Calendar::RunsBetween(std::string_view kind, int64_t fromMillis, int64_t toMillis,
                                            int64_t registeredMillis) const {
    std::vector<EventRun> runs;
    for (const auto& row : mRows_) {
        if (row->kind->name != kind) continue;
        std::vector<EventRun> own = Runs(*row, fromMillis, toMillis, registeredMillis);
        runs.insert(runs.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
    }
    // Stable, so that runs with the same start stay in the order of their rows.
    std::stable_sort(runs.begin(), runs.end(),
                     [](const EventRun& a, const EventRun& b) { return a.startMillis < b.startMillis; });
    return runs;
}

std::vector<EventRun> Calendar::Running(std::string_view kind, CalendarMoment at) const {
    // A span of one millisecond holds the runs with start <= now < end: a run is on at its start
    // and no longer on at its end.
    return RunsBetween(kind, at.nowMillis, at.nowMillis + 1, at.registeredMillis);
}

std::optional<EventRun> Calendar::Next(std::string_view kind, CalendarMoment at) const {
    std::optional<EventRun> next;
    for (const auto& row : mRows_) {
        if (row->kind->name != kind) continue;
        // Within two of its periods, or for a single run at all, a row's next start comes.
        const int64_t period = row->Yearly() ? 366 * kDayMillis : row->everyMillis;
        // A row of 2 days every 7 days is searched 16 days ahead. A single run may be at any
        // distance, and a quarter of the largest value still leaves room to add the current moment
        // without overflow.
        const int64_t horizon = period > 0 ? 2 * period + row->forMillis : std::numeric_limits<int64_t>::max() / 4;
        for (EventRun& run : Runs(*row, at.nowMillis + 1, at.nowMillis + 1 + horizon, at.registeredMillis)) {
            // The span also catches runs that are already on, and those are not the next.
            if (run.startMillis <= at.nowMillis) continue;
            // On equal starts the row that comes first in the calendar wins.
            if (!next || run.startMillis < next->startMillis) next = std::move(run);
            break;
        }
    }
    return next;
}

// Gives nothing both for an unknown name and for a row that is not on now. A row's runs do not
// overlap each other, so the first is the one that is on.
std::optional<EventRun> Calendar::RunOf(std::string_view rowName, CalendarMoment at) const {
    const CalendarRow* row = Row(rowName);
    if (!row) return std::nullopt;
    std::vector<EventRun> runs = Runs(*row, at.nowMillis, at.nowMillis + 1, at.registeredMillis);
    if (runs.empty()) return std::nullopt;
    return std::move(runs.front());
}

// Starts a row at once, for its own length unless another is given. An unknown name or a length
// that is not positive throws before anything changes.
void Calendar::StartNow(std::string_view rowName, int64_t nowMillis, std::optional<int64_t> forMillis) {
    const CalendarRow* row = Row(rowName);
    if (!row) throw std::invalid_argument("the calendar has no event called '" + std::string(rowName) + "'");
    const int64_t length = forMillis.value_or(row->forMillis);
    if (length <= 0) throw std::invalid_argument("an event must run for some time");
    const std::lock_guard lock(mMutex_);
    // Started again, it runs from now.
    std::erase_if(mStarted_, [&](const Started& started) { return started.row == row; });
    // The entry stays after its run has ended, until the row is started again or ClearStarted is
    // called. It therefore goes on displacing the rotation's runs that it overlapped, so a run cut
    // short this way does not come back on.
    mStarted_.push_back({row, nowMillis, nowMillis + length});
}

// Takes effect for runs made from now on; records already handed out keep their texts. While the
// root is empty, the mark is left in place.
void Calendar::SetAssetRoot(std::string root) {
    const std::lock_guard lock(mMutex_);
    mAssetRoot_ = std::move(root);
}

// The rotation's runs that were displaced appear again at the next ask.
void Calendar::ClearStarted() {
    const std::lock_guard lock(mMutex_);
    mStarted_.clear();
}

// Changes when the calendar's content does, and also when a run of one of the data set's kinds
// starts or ends, so the same calendar gives different versions over time. Starting or clearing a
// run by hand counts as well.
int64_t Calendar::DataSetVersion(std::string_view dataSet, CalendarMoment at) const {
    uint64_t hash = Fnv(Fnv(kFnvStart, dataSet), static_cast<int64_t>(mContentHash_));
    for (const EventKind& kind : EventKinds()) {
        if (kind.dataSet != dataSet) continue;
        for (const EventRun& run : Running(kind.name, at)) {
            // The end is included, so a run that is started again with another length changes the
            // version.
            hash = Fnv(Fnv(Fnv(hash, run.row->name), run.startMillis), run.endMillis);
        }
    }
    // A positive JSON integer that any client reads exactly.
    const int64_t version = static_cast<int64_t>(hash % 2'147'483'646ULL) + 1;
    // The remainder is at most 2,147,483,645, so the version lies from 1 to 2,147,483,646: never
    // 0, and within a signed 32-bit integer.
    return version;
}

}  // namespace backend
