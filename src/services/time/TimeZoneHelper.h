#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/singletons/Singleton.h"
#include "services/time/ZoneInfo.h"

/// The platform's own helper for time zones, where a device has one. Its answers are plain values.
class ZoneHelperClass {
public:
    using Factory = std::function<std::shared_ptr<ZoneHelperClass>(const std::string& className)>;

    virtual ~ZoneHelperClass() = default;
    /// A zone's description, "Key:Value|Key:Value", or empty.
    virtual std::string GetTimeZoneInfo(const std::string& zoneId, int64_t date) = 0;
    virtual std::optional<std::vector<std::string>> GetAllTimezoneInfo() = 0;
    /// The device zone's description, or empty.
    virtual std::string GetDefault() = 0;

    /// Throws when the class cannot be had. This machine has none unless a test installs one.
    static std::shared_ptr<ZoneHelperClass> Load(const std::string& className);
    static void InstallFactory(Factory factory);
};

/// Finds a time zone by its Windows name or its database name: the platform's helper first, then the system's
/// database. Both ways of naming are tried.
class TimeZoneHelper final : public Singleton<TimeZoneHelper> {
public:
    std::string className = "com.velk.ctutils.CtUtils";

    /// The helper class, loaded on first use; null when there is none.
    std::shared_ptr<ZoneHelperClass> Inner();

    static std::optional<ZoneInfo> GetTimeZoneInfoInner(const std::string& zoneId, int64_t date);
    static bool TryGetTimeZoneInfo(const std::string& zoneId, int64_t date, std::optional<ZoneInfo>& result);
    /// Every zone id that the device knows, asked once.
    static const std::vector<std::string>& GetAllTimeZoneID();
    static ZoneInfo GetDefault(int64_t date);

private:
    void OnCreate() override;
    void LoadClass();

    std::shared_ptr<ZoneHelperClass> _class;
};
