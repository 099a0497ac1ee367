#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/data/TypeInfo.h"

class EnumExtenstion {
public:
    /// Nothing for a value that has no registered name. An enumeration describes its values with a function
    /// `std::string_view DescriptionOf(Enum)` beside it; where that is missing or empty, the name stands in.
    template <class Enum>
    static std::optional<std::string> GetDescription(Enum value) {
        for (const auto& [name, number] : engine::EnumInfo::Of(typeid(Enum)).values) {
            if (number != static_cast<int64_t>(value)) continue;
            std::string_view description;
            if constexpr (requires { DescriptionOf(value); }) description = DescriptionOf(value);
            return description.empty() ? name : std::string(description);
        }
        return std::nullopt;
    }
};
