#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/base/OrderedMap.h"
#include "framework/json/Json.h"

/// What the keys of a section wrote, kept as values, so that its text can be made later and on another thread. The
/// text is the one that Section::Write would have made when the keys were listed.
class SectionRecord {
public:
    SectionRecord();
    SectionRecord(SectionRecord&&) noexcept;
    SectionRecord& operator=(SectionRecord&&) noexcept;
    ~SectionRecord();

    std::string Text() const;

private:
    friend class Section;
    struct Entry;
    struct Entries;

    Json ToJson() const;

    std::unique_ptr<Entries> mEntries_;
};

/// One JSON object of an archive while it is written or read, so that one list of keys serves for both:
///
///     keys.Key("SignedDays", signIn.mSignedDays);
///
/// A key that is missing or of another kind leaves its member as it is. What returns a bool is true only when it has
/// read a value. What is named Put does nothing while reading, and what is named Get nothing while writing.
class Section {
public:
    using Keys = std::function<void(Section& keys)>;
    /// What an array of objects does with an element that is none.
    enum class Stray { eFails, eSkipped };

    /// The compact text of an object with these keys.
    static std::string Write(const Keys& keys);
    /// What they write, for its text to be made later. The keys may not reach for the JSON object.
    static SectionRecord Record(const Keys& keys);
    /// False for an empty text, and for JSON that is no object. Throws for any other text.
    static bool Read(std::string_view text, const Keys& keys);

    bool IsReading() const { return mReading_; }
    /// Whether every key that was asked for so far has been found.
    bool IsWhole() const { return mWhole_; }
    /// For records that have their own Visit and LoadBy. Throws for a section that is being recorded.
    Json& Object();

    bool Key(std::string_view name, bool& member);
    bool Key(std::string_view name, int32_t& member);
    bool Key(std::string_view name, uint32_t& member);
    bool Key(std::string_view name, int64_t& member);
    bool Key(std::string_view name, uint64_t& member);
    bool Key(std::string_view name, float& member);
    bool Key(std::string_view name, double& member);
    bool Key(std::string_view name, std::string& member);
    /// An array of numbers; its other elements are skipped.
    bool Key(std::string_view name, std::vector<uint8_t>& member);
    bool Key(std::string_view name, std::vector<int32_t>& member);
    bool Key(std::string_view name, std::vector<int64_t>& member);
    /// The same, but the other elements keep their places: as the number that a text spells, or else as 0.
    bool EveryNumber(std::string_view name, std::vector<int32_t>& member);
    /// Reads a negative number as 0.
    template <class Number>
    void NonNegative(std::string_view name, Number& member) {
        if (Key(name, member) && member < 0) member = 0;
    }
    /// By its number, which is not checked.
    template <class Enum>
        requires std::is_enum_v<Enum>
    bool Key(std::string_view name, Enum& member) {
        return Key(name, static_cast<int32_t>(member), [&](int32_t number) { member = static_cast<Enum>(number); });
    }
    /// Writes the value, and hands what it reads to `store`: for a member with a setter, or with a form of its own.
    template <class Value, std::invocable<Value> Store>
    bool Key(std::string_view name, Value value, const Store& store) {
        if (!Key(name, value)) return false;
        store(std::move(value));
        return true;
    }

    template <class Value>
    void Put(std::string_view name, Value value) {
        if (!mReading_) Key(name, value);
    }
    template <class Value>
    bool Get(std::string_view name, Value& member) {
        return mReading_ && Key(name, member);
    }
    /// A key whose absence leaves the object whole.
    template <class Value>
    void Optional(std::string_view name, Value& member) {
        const bool wasWhole = mWhole_;
        Key(name, member);
        mWhole_ = wasWhole;
    }

    /// An object within this one.
    bool Nested(std::string_view name, const Keys& keys);

    /// An array with one object for each item, which `keys(element, item)` lists. Reading empties the list first, and
    /// leaves out an element that lacks any of its keys.
    template <class Item, class ItemKeys>
    bool Objects(std::string_view name, std::vector<Item>& list, const ItemKeys& keys, Stray stray = Stray::eFails) {
        PutObjects(name, list, keys);
        if (GetsArray(name)) list.clear();
        const auto add = [&](Section& element) {
            Item item{};
            keys(element, item);
            if (element.IsWhole()) list.push_back(std::move(item));
        };
        return GetObjects(name, add, stray);
    }
    /// The same for a map, with `keys(element, key, value)`. A key that comes twice is a failure.
    template <class MapKey, class Value, class EntryKeys>
    bool Objects(std::string_view name, engine::OrderedMap<MapKey, Value>& map, const EntryKeys& keys) {
        PutObjects(name, map, [&](Section& element, auto& entry) {
            MapKey key = entry.first;
            keys(element, key, entry.second);
        });
        if (GetsArray(name)) map.clear();
        return GetObjects(name, [&](Section& element) {
            MapKey key{};
            Value value{};
            keys(element, key, value);
            if (element.IsWhole() && !map.try_emplace(key, std::move(value)).second) ThrowRepeatedKey(name);
        });
    }

    // The halves of the above, for an array that is not read back the way it was written.
    template <class Range, class ItemKeys>
    void PutObjects(std::string_view name, Range&& items, const ItemKeys& keys) {
        if (mReading_) return;
        const Array array = PutArray(name);
        for (auto&& item : items) Append(array, [&](Section& element) { keys(element, item); });
    }
    /// Whether this is a read, and the key holds an array.
    bool GetsArray(std::string_view name) const;
    /// Visits the first `limit` elements.
    bool GetObjects(std::string_view name, const Keys& keys, Stray stray = Stray::eFails, size_t limit = SIZE_MAX);

    [[noreturn]] static void ThrowRepeatedKey(std::string_view name);

private:
    /// An array being written: in the object, or in the record.
    struct Array {
        Json* json = nullptr;
        std::vector<SectionRecord>* elements = nullptr;
    };

    Section(Json& object, bool reading) : mObject_(&object), mReading_(reading) {}
    explicit Section(SectionRecord& record) : mRecord_(&record), mReading_(false) {}

    template <class Member, class Stored>
    bool Exchange(std::string_view name, Member& member, std::optional<Stored> (*find)(const Json&, std::string_view));
    template <class Number>
    bool ExchangeNumbers(std::string_view name, std::vector<Number>& member);
    bool Found(bool found);
    Json& At(std::string_view name);
    /// Writes a member, or records it.
    void Set(std::string_view name, Json value);
    Array PutArray(std::string_view name);
    static void Append(const Array& array, const Keys& keys);
    static void Visit(Json& object, bool reading, const Keys& keys);

    /// One of the two is set: the object that is read or written, or the record that is written instead.
    Json* mObject_ = nullptr;
    SectionRecord* mRecord_ = nullptr;
    const bool mReading_;
    bool mWhole_ = true;
};
