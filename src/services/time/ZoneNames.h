#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Translates between the two ways of naming a time zone: Windows names such as "Pacific Standard Time", and the
/// database's such as "America/Los_Angeles". Each Windows name maps to the main city of its zone.
namespace zone_names {

std::optional<std::string> WindowsToIana(std::string_view windowsName);
std::optional<std::string> IanaToWindows(std::string_view ianaName);

}  // namespace zone_names
