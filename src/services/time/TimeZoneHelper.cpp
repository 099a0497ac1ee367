/*
 * Looks up time zones through a platform helper when one can be loaded, and through the engine's
 * zone database otherwise. The helper answers with a text description, which is parsed and checked
 * here before it becomes a custom zone with a fixed offset. A zone asked for by name is also tried
 * under its other naming, Windows or database, by way of the zone_names table. The helper factory
 * and the list of zone ids belong to a run, while the loaded helper stays with the singleton.
 */
#include "services/time/TimeZoneHelper.h"

#include <charconv>
#include <map>
#include <stdexcept>

#include "engine/core/data/Register.h"
#include "engine/core/runtime/Engine.h"
#include "services/time/ZoneNames.h"

namespace {

PerRun<ZoneHelperClass::Factory> gFactory;
PerRun<std::optional<std::vector<std::string>>> gAllZoneIds;

using Description = std::map<std::string, std::string, std::less<>>;

/// "Key:Value|Key:Value". An entry without a colon, or a key given twice, is a broken description and throws.
Description Parse(const std::string& text) {
    // An empty text throws, since its one entry has no colon, and so does a trailing bar. In
    // "Offset:3600000|IsDst:0" the bar is at 14, so the second entry starts at 15.
    Description entries;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t bar = std::min(text.find('|', start), text.size());
        const std::string_view entry = std::string_view(text).substr(start, bar - start);
        const size_t colon = entry.find(':');
        if (colon == std::string_view::npos) throw std::invalid_argument("a zone entry without a value");
        const size_t end = entry.find(':', colon + 1);
        // A value ends at a second colon, so "Offset:1:2" gives "1" and the rest is dropped.
        const std::string_view value = entry.substr(colon + 1, end == std::string_view::npos ? end : end - colon - 1);
        if (!entries.emplace(entry.substr(0, colon), value).second) throw std::invalid_argument("a zone key twice");
        start = bar + 1;
    }
    return entries;
}

// The whole text must be one number within 32 bits: "-3600000" passes, while "5x", "+5", " 5" and
// an empty text give nothing.
std::optional<int32_t> ParseInt(const std::string& text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

struct CustomZone {
    std::string displayName;
    int32_t offsetMillis = 0;
};

/// The custom zone that a description gives, when it holds all four keys and its numbers are integers.
std::optional<CustomZone> ReadCustom(const std::string& reply) {
    // No description is an ordinary answer and must return before Parse, which throws on an empty
    // text.
    if (reply.empty()) return std::nullopt;
    const Description entries = Parse(reply);
    for (const char* key : {"DisplayName", "DstSaving", "Offset", "IsDst"}) {
        if (!entries.contains(key)) return std::nullopt;
    }
    const std::optional<int32_t> offset = ParseInt(entries.find("Offset")->second);
    // DstSaving and IsDst must be integers for the description to count, but their values are not
    // kept: a custom zone has one fixed offset.
    if (!offset || !ParseInt(entries.find("DstSaving")->second) || !ParseInt(entries.find("IsDst")->second)) {
        return std::nullopt;
    }
    return CustomZone{entries.find("DisplayName")->second, *offset};
}

}  // namespace

std::shared_ptr<ZoneHelperClass> ZoneHelperClass::Load(const std::string& className) {
    if (*gFactory) return (*gFactory)(className);
    throw std::runtime_error("no class " + className + " on this machine");
}

void ZoneHelperClass::InstallFactory(Factory factory) {
    gFactory = std::move(factory);
}

void TimeZoneHelper::OnCreate() {
    LoadClass();
}

void TimeZoneHelper::LoadClass() {
    // A helper that cannot be had is logged and leaves the pointer null, so callers go on to the
    // database.
    try {
        _class = ZoneHelperClass::Load(className);
    } catch (const std::exception& failure) {
        Log::Info("jx**** {} Android Java Class load failed  {}", className, failure.what());
    }
}

std::shared_ptr<ZoneHelperClass> TimeZoneHelper::Inner() {
    // A failed load is tried again at each call, so a factory installed later is still picked up;
    // a loaded helper is kept.
    if (!_class) {
        LoadClass();
        if (!_class) Log::Info("jx**** {} Android Java Class load failed ", className);
    }
    return _class;
}

std::optional<ZoneInfo> TimeZoneHelper::GetTimeZoneInfoInner(const std::string& zoneId, int64_t date) {
    std::string reply;
    if (const std::shared_ptr<ZoneHelperClass> helper = GetInstance()->Inner()) {
        reply = helper->GetTimeZoneInfo(zoneId, date);
        Log::Info("jx**** GetTimeZoneInfo {} {}", zoneId, reply);
    }
    if (const std::optional<CustomZone> custom = ReadCustom(reply)) {
        // Whole seconds: the milliseconds below one are dropped, toward zero.
        ZoneInfo zone = ZoneInfo::Custom(zoneId, custom->offsetMillis / 1000 * int64_t{1000}, custom->displayName);
        Log::Info("jx**** CreateCustomTimeZone {} {}", zoneId, zone.ToSerializedString());
        return zone;
    }
    try {
        return ZoneInfo::OfDatabase(engine::TimeZone::Named(zoneId));
    } catch (const std::exception& failure) {
        Log::Info("jx**** GetTimeZoneInfoInner FindSystemTimeZoneById {}", failure.what());
        return std::nullopt;
    }
}

bool TimeZoneHelper::TryGetTimeZoneInfo(const std::string& zoneId, int64_t date, std::optional<ZoneInfo>& result) {
    result = GetTimeZoneInfoInner(zoneId, 0);
    // "Pacific Standard Time" becomes "America/Los_Angeles"; a name that is not a Windows one is
    // tried the other way round.
    std::optional<std::string> translated = zone_names::WindowsToIana(zoneId);
    if (!translated) translated = zone_names::IanaToWindows(zoneId);
    // Both calls return the same cached vector, which is what makes the two iterators comparable.
    // The other name is looked up when the device lists it, and its answer then replaces the
    // first.
    if (translated && std::ranges::find(GetAllTimeZoneID(), *translated) != GetAllTimeZoneID().end()) {
        result = GetTimeZoneInfoInner(*translated, 0);
    }
    return result.has_value();
}

const std::vector<std::string>& TimeZoneHelper::GetAllTimeZoneID() {
    std::optional<std::vector<std::string>>& cached = *gAllZoneIds;
    if (cached) return *cached;
    try {
        if (const std::shared_ptr<ZoneHelperClass> helper = GetInstance()->Inner()) {
            cached = helper->GetAllTimezoneInfo();
        }
    } catch (const std::exception& failure) {
        Log::Info("jx**** GetAllTimeZoneID {}", failure.what());
    }
    // Reached without a helper, when it gave no list and when it threw. A list that is empty but
    // present is kept as the answer.
    if (!cached) {
        cached = engine::TimeZone::AllNames();
    }
    return *cached;
}

ZoneInfo TimeZoneHelper::GetDefault(int64_t date) {
    if (const std::shared_ptr<ZoneHelperClass> helper = GetInstance()->Inner()) {
        const std::string reply = helper->GetDefault();
        Log::Info("jx**** GetDefault {}", reply);
        // Here the offset keeps its milliseconds.
        if (const std::optional<CustomZone> custom = ReadCustom(reply)) {
            return ZoneInfo::Custom("Default", custom->offsetMillis, custom->displayName);
        }
    }
    return ZoneInfo::OfDatabase(Engine::Current().GetTimeZone());
}

REGISTER_CLASS(TimeZoneHelper, Component);
