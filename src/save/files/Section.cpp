/*
 * Runs a list of keys over one JSON object, to write it, to record it or to read it. Write fills a
 * fresh object and returns its text; Record gathers the same members in a SectionRecord, whose
 * Text builds the object later; Read parses a text and lets the keys fetch from it. A Section has
 * either an object or a record, so the writing paths test for the record before they touch JSON.
 * While reading, each lookup also feeds a flag that tells whether the object had all its keys, and
 * nested objects and array elements get a Section and a flag of their own.
 */
#include "save/files/Section.h"

#include <nlohmann/json.hpp>

#include "framework/Prelude.h"

namespace {

// 2 to the power of 53: below it a double holds each whole number exactly, and the cast to int64_t
// cannot overflow.
constexpr double kLargestExactWhole = 0x1p53;
/// Room for the members of the larger sections, so that recording them does not move them.
constexpr size_t kRecordedMembers = 64;

template <class Value>
Json ToJson(const Value& value) {
    return value;
}

/// A whole number is written without a fraction.
Json ToJson(double value) {
    // 3.0 is written as 3, and 2.5 stays 2.5. NaN and infinity fail the first comparison, so they
    // never reach the integer cast.
    const bool isWhole = std::abs(value) < kLargestExactWhole && value == std::trunc(value);
    return isWhole ? Json(static_cast<int64_t>(value)) : Json(value);
}

/// In the fewest digits that give the float back: 0.99, and not 0.9900000095367432.
Json ToJson(float value) {
    // Goes through the double overload, so 2.0f becomes 2. A text that does not parse back counts
    // as 0.
    return ToJson(TryParse<double>(fmt::to_string(value)).value_or(0.0));
}

}  // namespace

// One recorded member. The kind decides which field counts: value for eValue, real for eFloat,
// members for the other two.
struct SectionRecord::Entry {
    /// A float is kept as it is: its shortest digits, which the text shows, are worked out where the text is made.
    enum class Kind { eValue, eFloat, eObject, eArray };

    Entry(std::string_view member, Kind of, Json written = {}) : name(member), kind(of), value(std::move(written)) {}
    Entry(std::string_view member, float written) : name(member), kind(Kind::eFloat), real(written) {}

    std::string name;
    Kind kind;
    float real = 0.f;
    Json value;
    /// One for an object, one for each element of an array.
    std::vector<SectionRecord> members;
};

struct SectionRecord::Entries {
    std::vector<Entry> list;
};

SectionRecord::SectionRecord() : mEntries_(std::make_unique<Entries>()) {}
// Defaulted here and not in the header, since the unique_ptr needs the complete Entries to destroy
// it. A record that was moved from has no entries left, and may only be assigned to or destroyed.
SectionRecord::SectionRecord(SectionRecord&&) noexcept = default;
SectionRecord& SectionRecord::operator=(SectionRecord&&) noexcept = default;
SectionRecord::~SectionRecord() = default;

std::string SectionRecord::Text() const {
    return json::Compact(ToJson());
}

/// Member by member, as the keys wrote them, so that a name written twice keeps its first place.
Json SectionRecord::ToJson() const {
    Json object = Json::object();
    for (const Entry& entry : mEntries_->list) {
        // A name recorded twice finds its earlier member here, and the later value replaces the
        // earlier one.
        Json& member = object[entry.name];
        switch (entry.kind) {
            case Entry::Kind::eValue:
                member = entry.value;
                break;
            case Entry::Kind::eFloat:
                // The :: is needed: inside the class, the member ToJson hides the free functions.
                member = ::ToJson(entry.real);
                break;
            case Entry::Kind::eObject:
                member = entry.members.front().ToJson();
                break;
            case Entry::Kind::eArray:
                member = Json::array();
                for (const SectionRecord& element : entry.members) member.push_back(element.ToJson());
                break;
        }
    }
    return object;
}

std::string Section::Write(const Keys& keys) {
    Json object = Json::object();
    Visit(object, false, keys);
    return json::Compact(object);
}

SectionRecord Section::Record(const Keys& keys) {
    SectionRecord record;
    record.mEntries_->list.reserve(kRecordedMembers);
    Section section(record);
    keys(section);
    return record;
}

Json& Section::Object() {
    if (!mObject_) throw std::logic_error("a section that is recorded has no JSON object");
    return *mObject_;
}

bool Section::Read(std::string_view text, const Keys& keys) {
    if (text.empty()) return false;
    Json object = json::Parse(text);
    if (!object.is_object()) return false;
    Visit(object, true, keys);
    // True says that the keys were run, not that they were all found.
    return true;
}

template <class Member, class Stored>
bool Section::Exchange(std::string_view name, Member& member,
                       std::optional<Stored> (*find)(const Json&, std::string_view)) {
    if (!mReading_) {
        if constexpr (std::is_same_v<Member, float>) {
            // Its fewest digits are found by formatting and reading back, code that the frame which records a
            // section finds out of the caches: that is left to where the text is made, for a save on the file
            // writer's thread.
            if (mRecord_) {
                mRecord_->mEntries_->list.emplace_back(name, member);
                return false;
            }
        }
        Set(name, ToJson(member));
        return false;
    }
    // Reading implies that mObject_ is set, as a Section made from a record is never reading.
    std::optional<Stored> stored = find(*mObject_, name);
    if (stored) member = static_cast<Member>(std::move(*stored));
    // A failed lookup leaves the member alone but marks the section as not whole.
    return Found(stored.has_value());
}

template <class Number>
bool Section::ExchangeNumbers(std::string_view name, std::vector<Number>& member) {
    if (!mReading_) {
        // Bytes, too, become a plain array of numbers.
        Set(name, Json(member));
        return false;
    }
    // Tested before the clear, so that a missing array leaves the old numbers in place.
    if (!GetsArray(name)) return Found(false);
    member.clear();
    for (const Json& element : At(name)) {
        // The cast does not check the range: 300 read into a uint8_t becomes 44.
        if (const auto number = json::AsLong(element)) member.push_back(static_cast<Number>(*number));
    }
    return true;
}

bool Section::Key(std::string_view name, bool& member) {
    return Exchange(name, member, json::Bool);
}

bool Section::Key(std::string_view name, int32_t& member) {
    return Exchange(name, member, json::Long);
}

bool Section::Key(std::string_view name, uint32_t& member) {
    return Exchange(name, member, json::Long);
}

bool Section::Key(std::string_view name, int64_t& member) {
    return Exchange(name, member, json::Long);
}

bool Section::Key(std::string_view name, uint64_t& member) {
    return Exchange(name, member, json::Long);
}

bool Section::Key(std::string_view name, float& member) {
    return Exchange(name, member, json::Real);
}

bool Section::Key(std::string_view name, double& member) {
    return Exchange(name, member, json::Real);
}

bool Section::Key(std::string_view name, std::string& member) {
    return Exchange(name, member, json::Text);
}

bool Section::Key(std::string_view name, std::vector<uint8_t>& member) {
    return ExchangeNumbers(name, member);
}

bool Section::Key(std::string_view name, std::vector<int32_t>& member) {
    return ExchangeNumbers(name, member);
}

bool Section::Key(std::string_view name, std::vector<int64_t>& member) {
    return ExchangeNumbers(name, member);
}

bool Section::EveryNumber(std::string_view name, std::vector<int32_t>& member) {
    if (GetsArray(name)) {
        for (Json& element : At(name)) {
            if (element.is_string()) element = TryParse<int32_t>(element.get<std::string>()).value_or(0);
            // Key would skip what is no number and so shift the elements after it. With this,
            // ["7", null, 3] is first turned into [7, 0, 3] in the parsed object, and Key then
            // reads three numbers.
            element = json::AsLong(element).value_or(0);
        }
    }
    return Key(name, member);
}

bool Section::Nested(std::string_view name, const Keys& keys) {
    if (mRecord_) {
        SectionRecord::Entry& entry = mRecord_->mEntries_->list.emplace_back(name, SectionRecord::Entry::Kind::eObject);
        // The one record that ToJson takes with front(). The nested keys add to its own list, so
        // the reference to the entry stays valid while they run.
        Section nested(entry.members.emplace_back());
        keys(nested);
        return false;
    }
    if (mReading_) {
        const Json* member = json::Find(*mObject_, name);
        // Only the absence of the object itself counts against this section; keys missing inside
        // it do not.
        if (!Found(member && member->is_object())) return false;
    } else {
        At(name) = Json::object();
    }
    Visit(At(name), mReading_, keys);
    return mReading_;
}

bool Section::GetsArray(std::string_view name) const {
    // The object is looked at only while reading, for a section being recorded has none.
    const Json* member = mReading_ ? json::Find(*mObject_, name) : nullptr;
    return member && member->is_array();
}

bool Section::GetObjects(std::string_view name, const Keys& keys, Stray stray, size_t limit) {
    // Found comes second, so that writing never marks the section as not whole.
    if (!mReading_ || !Found(GetsArray(name))) return false;
    Json& array = At(name);
    // Elements past the limit are not even checked: with a limit of 2, a stray third element does
    // not fail.
    for (size_t i = 0; i < std::min(array.size(), limit); ++i) {
        if (array[i].is_object()) {
            Visit(array[i], true, keys);
        } else if (stray == Stray::eFails) {
            // The elements before this one have been visited by now, and what their keys stored
            // stays.
            throw FormatError(fmt::format("element {} of {} is not an object", i, name));
        }
    }
    return true;
}

void Section::ThrowRepeatedKey(std::string_view name) {
    throw FormatError(fmt::format("two elements of {} have the same key", name));
}

bool Section::Found(bool found) {
    // Once false it stays false, whatever is found later; only Optional puts the earlier state
    // back.
    mWhole_ &= found;
    return found;
}

Json& Section::At(std::string_view name) {
    // The [] adds a null member for a missing name, so readers first make sure that it exists.
    return Object()[std::string(name)];
}

void Section::Set(std::string_view name, Json value) {
    if (!mRecord_) {
        At(name) = std::move(value);
        return;
    }
    mRecord_->mEntries_->list.emplace_back(name, SectionRecord::Entry::Kind::eValue, std::move(value));
}

// The pointer leads into the object or into the record's list, which may move when it grows. All
// elements must therefore be appended before the section gets its next member.
Section::Array Section::PutArray(std::string_view name) {
    if (!mRecord_) return {.json = &(At(name) = Json::array())};
    return {.elements = &mRecord_->mEntries_->list.emplace_back(name, SectionRecord::Entry::Kind::eArray).members};
}

void Section::Append(const Array& array, const Keys& keys) {
    if (array.json) return Visit(array.json->emplace_back(Json::object()), false, keys);
    Section element(array.elements->emplace_back());
    keys(element);
}

void Section::Visit(Json& object, bool reading, const Keys& keys) {
    // A new Section starts out whole, which lets Objects judge each element by its own keys.
    Section section(object, reading);
    keys(section);
}
